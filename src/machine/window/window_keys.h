// The window's own keys, which never reach the game: Alt+Enter and F11
// toggle fullscreen, F12 saves a screenshot, Alt+Up and Alt+Down (and the
// keyboard's volume keys) change the master volume, Alt+M (and the mute
// keys) mutes. Each says what it did in the title for a moment.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "machine/core/backend.h"
#include "machine/window/desktop_config.h"
#include "machine/window/desktop_window.h"
#include "machine/window/window_audio.h"
#include "machine/window/window_presenter.h"

namespace pc::window {

class WindowKeys {
 public:
  // `settings` hold the volume and mute as they are now.
  WindowKeys(DesktopWindow& window, WindowPresenter& presenter,
             WindowAudio& audio, DesktopSettings& settings)
      : window_(window),
        presenter_(presenter),
        audio_(audio),
        settings_(settings) {}

  // Handles `key` when it is one of the window's keys and returns true;
  // false for a key of the game. `screen` is what a screenshot saves.
  bool Handle(const SDL_KeyboardEvent& key, const ScreenView& screen,
              int64_t now_ns);

  // True once the volume or the mute was changed (to be remembered).
  bool sound_changed() const { return sound_changed_; }

 private:
  void SaveScreenshot(const ScreenView& screen, int64_t now_ns);
  void ChangeVolume(int step, int64_t now_ns);
  void ToggleMute(int64_t now_ns);

  DesktopWindow& window_;
  WindowPresenter& presenter_;
  WindowAudio& audio_;
  DesktopSettings& settings_;
  bool sound_changed_ = false;
};

// The screen as a PNG file's bytes, as the monitor shows it: mode 13h as
// an indexed 320x200 picture, the text screen as 640x400 true colour
// without the blinking cursor or the mouse. Empty when it cannot be made.
std::vector<uint8_t> ScreenshotPng(const ScreenView& screen);

}  // namespace pc::window
