#include "machine/window/desktop_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "machine/core/machine_facts.h"
#include "machine/host_files/quoted_name.h"
#include "machine/window/window_fit.h"

namespace pc::window {

namespace {

constexpr const char* kTitle = "Glinter";
constexpr const char* kPausedTitle =
    "Glinter - paused until the window has focus";
// How long the title shows a notice.
constexpr int64_t kNoticeNs = 3 * kNsPerSecond;

void SetIcon(SDL_Window* window, const PadIconArt& art) {
  constexpr int kIconSize = 64;
  std::vector<uint8_t> rgb = PaintPadIcon(kIconSize, art);
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), kIconSize, kIconSize, 24,
                                         kIconSize * 3, SDL_PIXELFORMAT_RGB24);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
}

}  // namespace

std::string SdlFailure() {
  const char* reason = SDL_GetError();
  return reason && *reason ? reason : "no reason given";
}

bool DesktopWindow::Open(const std::optional<PadIconArt>& icon,
                         std::string& error) {
  // main() handles the ending signals (and SIGPIPE) itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A click that focuses the window is a click for the game too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_ClearError();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SdlFailure();
    return false;
  }
  // With no display SDL falls back to drivers that show nothing; those
  // count only when asked for by name. SDL gives no reason then (the X11
  // driver says nothing when the server refuses it): what SDL_GetError
  // holds is some other driver's complaint.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver &&
      (std::strcmp(driver, "offscreen") == 0 ||
       std::strcmp(driver, "dummy") == 0) &&
      !(asked && std::strcmp(asked, driver) == 0)) {
    error = std::string("SDL could not connect to it; only its \"") + driver +
            "\" driver, which shows nothing, started";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }

  // The largest whole multiple of 320x240 that leaves room on the desktop.
  int scale = 3;
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = std::clamp(
        std::min(usable.w * 85 / 100 / 320, usable.h * 85 / 100 / 240), 1, 4);
  }
  // A remembered size and place come from the config file.
  int width = settings_.window_width > 0 ? settings_.window_width : 320 * scale;
  int height =
      settings_.window_height > 0 ? settings_.window_height : 240 * scale;
  fit_notice_ = FitWindowToDisplay(width, height, usable.w, usable.h);
  // A remembered place counts only while it is on a display still there
  // (a monitor may have gone since): else the window is centred.
  bool place_shown = false;
  for (int d = 0; settings_.has_position && d < SDL_GetNumVideoDisplays();
       ++d) {
    SDL_Rect bounds;
    const SDL_Point corner{settings_.window_x + 32, settings_.window_y + 32};
    if (SDL_GetDisplayBounds(d, &bounds) == 0 &&
        SDL_PointInRect(&corner, &bounds)) {
      place_shown = true;
    }
  }
  // SDL takes positions as int; its "centred" mark is an unsigned macro
  // (0x2FFF0000), which fits.
  const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int x = place_shown ? settings_.window_x : centred;
  const int y = place_shown ? settings_.window_y : centred;
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  title_ = kTitle;
  SDL_ClearError();
  window_ = SDL_CreateWindow(title_, x, y, std::max(width, kMinimumWindowWidth),
                             std::max(height, kMinimumWindowHeight), flags);
  if (!window_) {
    error = SdlFailure();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
  if (icon) SetIcon(window_, *icon);
  if (!settings_.fullscreen) NoteGeometry();
  return true;
}

void DesktopWindow::HidePointerAndTextInput() {
  // The host pointer is hidden over the window; the game's cursor is ours.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StopTextInput();
}

void DesktopWindow::Close() {
  if (!window_) return;
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::SetTitle(const char* title) {
  title_ = title;
  SDL_SetWindowTitle(window_, title_);
  notice_until_ns_ = -1;
}

void DesktopWindow::ShowNotice(const std::string& text, int64_t now_ns) {
  SDL_SetWindowTitle(window_, text.c_str());
  notice_until_ns_ = now_ns + kNoticeNs;
}

void DesktopWindow::ExpireNotice(int64_t now_ns) {
  if (notice_until_ns_ >= 0 && now_ns >= notice_until_ns_) {
    notice_until_ns_ = -1;
    SDL_SetWindowTitle(window_, title_);
  }
}

void DesktopWindow::ShowPaused() { SDL_SetWindowTitle(window_, kPausedTitle); }

void DesktopWindow::EndPause() { SetTitle(title_); }

bool DesktopWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DesktopWindow::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_,
                          fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::NoteGeometry() {
  if (!window_ || (SDL_GetWindowFlags(window_) &
                   (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
    return;
  }
  SDL_GetWindowSize(window_, &settings_.window_width, &settings_.window_height);
  SDL_GetWindowPosition(window_, &settings_.window_x, &settings_.window_y);
  settings_.has_position = true;
}

void DesktopWindow::RememberSettings(const std::string& path,
                                     bool sound_changed) {
  if (!window_ || path.empty()) return;
  // A signal ends the waits without reading the window's events: take in
  // a resize or a move that is still queued, so that it is remembered.
  SDL_PumpEvents();
  NoteGeometry();
  settings_.fullscreen = fullscreen();
  DesktopConfigFile file;
  std::string error;
  if (!LoadDesktopConfig(path, file, error)) return;
  const std::string before = file.Text();
  file.RememberWindow(settings_);
  if (sound_changed) file.RememberSound(settings_);
  if (file.Text() == before) return;
  if (!SaveDesktopConfig(path, file, error)) {
    std::fprintf(stderr,
                 "glinter: cannot write %s (%s); the window's size and place "
                 "are not remembered\n",
                 QuotedName(path).c_str(), error.c_str());
  }
}

void ReportNoWindow(const std::string& why) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland)) {
    // A display is named but would not take the window: say why.
    std::fprintf(stderr,
                 "glinter: no window could be opened on the display (%s); "
                 "check that the desktop session is running, or replay "
                 "without one: glinter --headless --replay FILE\n",
                 why.empty() ? "no reason given" : why.c_str());
  } else {
    std::fprintf(stderr,
                 "glinter: no display to open a window on; start it from a "
                 "desktop session (DISPLAY or WAYLAND_DISPLAY set), or "
                 "replay without one: glinter --headless --replay FILE\n");
  }
}

}  // namespace pc::window
