/*
 * Turns SDL key events into actions on the window, presenter, audio and shared settings, and
 * encodes the picture for a screenshot. Handle tests its key combinations in order, and the
 * screenshot, volume and mute keys each go to a private method that does the work and then shows a
 * notice stamped with now_ns. Volume and mute are written straight into the caller's settings, and
 * sound_changed_ records that they were touched.
 */
#include "machine/window/window_keys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "machine/host_files/atomic_write.h"
#include "machine/host_files/quoted_name.h"
#include "machine/present/png_writer.h"
#include "machine/present/screen_composer.h"
#include "machine/window/screenshot_file.h"

namespace pc::window {

namespace {

// Each volume key moves the master volume this many percent.
constexpr int kVolumeStep = 10;

}  // namespace

std::vector<uint8_t> ScreenshotPng(const ScreenView& screen) {
  if (screen.mode == kModeVga) {
    return EncodeIndexedPng(kScreenWidth, kScreenHeight, screen.frame,
                            screen.dac);
  }
  TextScreen text = TextScreenOf(screen);
  text.blink_on = false;
  text.mouse_visible = false;
  std::vector<uint32_t> argb(kTextPixelWidth * kTextPixelHeight);
  ComposeText(text, argb.data());
  return EncodeArgbPng(kTextPixelWidth, kTextPixelHeight, argb.data());
}

bool WindowKeys::Handle(const SDL_KeyboardEvent& key, const ScreenView& screen,
                        int64_t now_ns) {
  const SDL_Scancode code = key.keysym.scancode;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if ((alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) ||
      code == SDL_SCANCODE_F11) {
    // A held key sends repeats, which would flip fullscreen back and forth; they are skipped but
    // still return true, so they count as handled.
    if (!key.repeat) {
      window_.ToggleFullscreen();
      presenter_.Invalidate();
    }
    return true;
  }
  if (code == SDL_SCANCODE_F12) {
    if (!key.repeat) SaveScreenshot(screen, now_ns);
    return true;
  }
  // Alt+Up and Alt+Down repeat while held.
  if ((alt && code == SDL_SCANCODE_UP) || code == SDL_SCANCODE_VOLUMEUP) {
    ChangeVolume(kVolumeStep, now_ns);
    return true;
  }
  if ((alt && code == SDL_SCANCODE_DOWN) || code == SDL_SCANCODE_VOLUMEDOWN) {
    ChangeVolume(-kVolumeStep, now_ns);
    return true;
  }
  // Alt+M is the key that shows M on the player's layout.
  if ((alt && key.keysym.sym == SDLK_m) || code == SDL_SCANCODE_MUTE ||
      code == SDL_SCANCODE_AUDIOMUTE) {
    if (!key.repeat) ToggleMute(now_ns);
    return true;
  }
  return false;
}

void WindowKeys::SaveScreenshot(const ScreenView& screen, int64_t now_ns) {
  const std::string name = NextScreenshotName(".");
  bool saved = false;
  // With no name or no frame, saved stays false and the notice reports the failure.
  if (!name.empty() && screen.frame) {
    const std::vector<uint8_t> png = ScreenshotPng(screen);
    // Made new, never written over or through whatever has the name.
    saved = !png.empty() &&
            CreateFileAtomically(name.c_str(), png.data(), png.size());
  }
  window_.ShowNotice(saved ? "Glinter - saved " + QuotedName(name) + " in " +
                                 QuotedName(FolderForTitle())
                           : "Glinter - could not save a screenshot in " +
                                 QuotedName(FolderForTitle()),
                     now_ns);
}

void WindowKeys::ChangeVolume(int step, int64_t now_ns) {
  // The clamp holds the ends: from 95 a step up gives 100, and the next step down gives 90.
  settings_.volume = std::clamp(settings_.volume + step, 0, 100);
  // Either volume direction unmutes, even at a limit where the number stays the same.
  settings_.mute = false;
  sound_changed_ = true;
  audio_.SetLevel(settings_.volume, settings_.mute);
  window_.ShowNotice(
      "Glinter - volume " + std::to_string(settings_.volume) + "%", now_ns);
}

void WindowKeys::ToggleMute(int64_t now_ns) {
  settings_.mute = !settings_.mute;
  sound_changed_ = true;
  // Muting leaves the volume number alone, so unmuting returns to the same level.
  audio_.SetLevel(settings_.volume, settings_.mute);
  window_.ShowNotice(
      settings_.mute
          ? std::string("Glinter - sound muted (Alt+M)")
          : "Glinter - volume " + std::to_string(settings_.volume) + "%",
      now_ns);
}

}  // namespace pc::window
