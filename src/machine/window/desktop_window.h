// The window itself: opened at the remembered (or a fitting) size and
// place, its title with the notices shown over it for a while, fullscreen,
// and the size and place remembered in the config file at the end.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "machine/present/pad_icon.h"
#include "machine/window/desktop_config.h"

namespace pc::window {

// Why no window opened.
struct NoWindow {
  // No display answered: the one named is gone (its session ended), or
  // only SDL's drivers that show nothing started.
  bool display_unreachable = false;
  // Otherwise the reason of the call that failed.
  std::string reason;
};

class DesktopWindow {
 public:
  // `settings` are the host settings as they are now: the window keeps the
  // windowed size and place there as they change (never the fullscreen
  // ones), and reads the size, place and fullscreen to open with.
  explicit DesktopWindow(DesktopSettings& settings) : settings_(settings) {}
  ~DesktopWindow() { Close(); }
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Starts SDL's video and opens the window (drawn in the screen's own
  // pixels on a high-density screen) at the remembered size and place, or
  // centred at a size that fits the desktop; false when there is no
  // display to open it on, with `failure` saying why. A display driver
  // that shows nothing counts only when asked for by name.
  bool Open(const std::optional<PadIconArt>& icon, NoWindow& failure);
  // Once the window renders: hides the host pointer over it (the game
  // draws its own) and stops SDL's text input.
  void HidePointerAndTextInput();
  // Closes the window and SDL's video.
  void Close();
  SDL_Window* get() const { return window_; }
  // What Open had to say, to be printed once standard error is no longer
  // muted: the remembered size did not fit the display. Empty otherwise.
  const std::string& fit_notice() const { return fit_notice_; }

  // The title shown while no notice is: "Glinter", or what the final text
  // screen asks of the player.
  void SetTitle(const char* title);
  // Shows `text` in the title for a few seconds from `now_ns`.
  void ShowNotice(const std::string& text, int64_t now_ns);
  // Puts the title back once a notice has had its time.
  void ExpireNotice(int64_t now_ns);
  // When the notice shown is due to go (on the clock ShowNotice was
  // given); INT64_MAX when none is shown.
  int64_t NoticeEndsNs() const {
    return notice_until_ns_ >= 0 ? notice_until_ns_ : INT64_MAX;
  }
  // The title while the machine is paused; EndPause puts it back.
  void ShowPaused();
  void EndPause();

  bool fullscreen() const;
  void ToggleFullscreen();

  // The window moved or was resized: remember its windowed size and place
  // (the place of its frame's corner, where a window manager puts a window
  // asked to open there; none on Wayland, where the compositor places
  // windows).
  void NoteGeometry();

  // Writes the window's size, place and fullscreen (and the volume and
  // mute when `sound_changed`) to the config file at `path`, keeping
  // everything else in it as the player wrote it.
  void RememberSettings(const std::string& path, bool sound_changed);

 private:
  DesktopSettings& settings_;
  SDL_Window* window_ = nullptr;
  const char* title_ = nullptr;  // shown again after a notice
  int64_t notice_until_ns_ = -1;
  std::string fit_notice_;
};

// SDL's reason for the call just made, which the caller cleared SDL's
// error before (SDL_ClearError): a reason left over from an earlier call
// is never taken for this one's.
std::string SdlFailure();

// Says on standard error why no window opened, in one line: no display is
// named at all, the one named is gone, or it would not take the window
// (with the reason of the call that failed).
void ReportNoWindow(const NoWindow& failure);

}  // namespace pc::window
