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

// The display whose bounds hold a window whose frame's top-left corner is
// at (x, y), far enough in to be grabbed; -1 when none does.
int DisplayShowing(int x, int y) {
  const SDL_Point corner{x + 32, y + 32};
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(d, &bounds) == 0 &&
        SDL_PointInRect(&corner, &bounds)) {
      return d;
    }
  }
  return -1;
}

// The first window's size is 320x240 times this: the largest whole
// multiple that leaves room on the desktop's usable area of `display`
// (its panels and docks left out), however large the screen.
int FirstScale(int display) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 3;
  return std::max(
      1, std::min(usable.w * 85 / 100 / 320, usable.h * 85 / 100 / 240));
}

// True when the video driver can place windows: a Wayland compositor
// places them itself, and says nowhere where.
bool DriverPlacesWindows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !(driver && std::strcmp(driver, "wayland") == 0);
}

}  // namespace

std::string SdlFailure() {
  const char* reason = SDL_GetError();
  return reason && *reason ? reason : "no reason given";
}

bool DesktopWindow::Open(const std::optional<PadIconArt>& icon,
                         NoWindow& failure) {
  // main() handles the ending signals (and SIGPIPE) itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A click that focuses the window is a click for the game too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A Wayland session names an X display too (XWayland), and SDL 2 takes
  // X11 first: the picture would then be scaled up, blurred, by a desktop
  // at 200%. Wayland itself comes first there; SDL_VIDEODRIVER still
  // chooses.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
  }
  SDL_ClearError();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // No driver reached a display; SDL's reason is the last driver's
    // ("x11 not available"), or a leftover of one that was merely probed.
    failure = {true, SdlFailure()};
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
    failure = {true, std::string("only SDL's \"") + driver +
                         "\" driver, which shows nothing, started"};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }

  // A remembered place counts only while it is on a display still there
  // (a monitor may have gone since): else the window is centred on the
  // first display.
  const int display =
      settings_.has_position
          ? DisplayShowing(settings_.window_x, settings_.window_y)
          : -1;
  const int scale = FirstScale(std::max(display, 0));
  int width = settings_.window_width > 0 ? settings_.window_width : 320 * scale;
  int height =
      settings_.window_height > 0 ? settings_.window_height : 240 * scale;
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) == 0) {
    fit_notice_ = FitWindowToDisplay(width, height, usable.w, usable.h);
  }
  // SDL takes positions as int; its "centred" mark is an unsigned macro
  // (0x2FFF0000), which fits.
  const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int x = display >= 0 ? settings_.window_x : centred;
  const int y = display >= 0 ? settings_.window_y : centred;
  // High-density screens: the window is drawn in the screen's own pixels
  // (the renderer's output size), not scaled up by the desktop.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  title_ = kTitle;
  SDL_ClearError();
  window_ = SDL_CreateWindow(title_, x, y, std::max(width, kMinimumWindowWidth),
                             std::max(height, kMinimumWindowHeight), flags);
  if (!window_) {
    failure = {false, SdlFailure()};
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
  if (!DriverPlacesWindows()) return;  // the remembered place stays
  // SDL reports where the window's inside is, but a window manager puts
  // the frame's corner where a window is asked to open: the place kept is
  // the frame's, so that the next start opens exactly here (the inside's
  // place would move it down by the title bar at every start).
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  int top = 0;
  int left = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) {
    top = left = 0;  // no frame, or none the window manager tells of
  }
  settings_.window_x = x - left;
  settings_.window_y = y - top;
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

void ReportNoWindow(const NoWindow& failure) {
  constexpr const char* kOtherwise =
      "replay without one: glinter --headless --replay FILE";
  std::string named;
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    if (!named.empty()) named += " and ";
    named += std::string(variable) + "=" + value;
  }
  if (named.empty()) {
    std::fprintf(stderr,
                 "glinter: no display to open a window on; start it from a "
                 "desktop session (DISPLAY or WAYLAND_DISPLAY set), or %s\n",
                 kOtherwise);
  } else if (failure.display_unreachable) {
    // The session that named it has ended (the usual case: a terminal
    // left from it), or the server will not take this user: X gives
    // the two the same failure.
    const char* drivers = std::getenv("SDL_VIDEODRIVER");
    std::fprintf(stderr,
                 "glinter: the display is gone: nothing answers at %s%s%s "
                 "(its session ended), or it will not let this user in; "
                 "start it from a running desktop session, or %s\n",
                 named.c_str(),
                 drivers && *drivers ? " for SDL_VIDEODRIVER=" : "",
                 drivers && *drivers ? drivers : "", kOtherwise);
  } else {
    // A display answered but would not take the window: say why.
    std::fprintf(stderr,
                 "glinter: no window could be opened on the display (%s); "
                 "check that the desktop session is running, or %s\n",
                 failure.reason.c_str(), kOtherwise);
  }
}

}  // namespace pc::window
