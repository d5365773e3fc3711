// Shows the machine's screen in the window: the renderer and its textures,
// a present only when the picture changed, and the sharp 4:3 scaling.
//
// Presenting is never on the machine's timeline: the machine asks at every
// change and idle, and this presents only what changed; a text screen that
// changes piece by piece shows at most once per display refresh.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "machine/backend.h"
#include "machine/window/picture_layout.h"
#include "machine/window/realtime_clock.h"
#include "machine/window/screen_composer.h"

namespace pc::window {

class WindowPresenter {
 public:
  WindowPresenter(const RealtimeClock& clock, ScaleMode scale)
      : clock_(clock), scale_(scale) {}
  ~WindowPresenter() { Close(); }
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Makes the renderer and the textures for `window`. False when the
  // window cannot render (nothing is left made). The renderer is made at
  // once after the window: SDL may make the window anew for it.
  bool Open(SDL_Window* window);
  // Shows black until the first picture.
  void ClearToBlack();
  // Destroys the textures and the renderer; the window stays.
  void Close();
  bool is_open() const { return renderer_ != nullptr; }

  // The window's content was lost, or its size changed: the next present
  // draws again, and the next pump presents.
  void Invalidate() {
    dirty_ = true;
    need_present_ = true;
  }
  // The render device was reset: the textures are made anew.
  void RecreateTextures();

  // Shows `screen` if it differs from what is shown. A text screen within
  // a display refresh of the last present is held back when
  // `hold_back_text` (need_present() then says so); the program's next
  // wait shows it.
  void Present(const ScreenView& screen, bool hold_back_text);
  bool need_present() const { return need_present_; }

  // The machine's screen may have changed: remembers it, draws nothing.
  void Offer(const ScreenView& screen) {
    offered_ = screen;
    offer_pending_ = true;
  }
  // Draws the latest offered picture when it differs from what is shown
  // and a display refresh has passed since the last present (at once
  // after Invalidate). `host_ns` is RealtimeClock::HostNs. True when it
  // drew.
  bool PresentIfDue(int64_t host_ns);
  // The host time at which a pending picture may be drawn, or INT64_MAX
  // when nothing waits.
  int64_t NextPresentDueNs() const;

  // Maps a window point (in window coordinates) to the mouse driver's
  // units, through the layout of a picture in `mode`.
  void WindowPointToDriverUnits(int window_x, int window_y, int mode,
                                int& driver_x, int& driver_y) const;

  // Machine time of the last picture handed to the display, or -1.
  int64_t last_present_ns() const { return last_present_ns_; }

 private:
  bool CreateTextures();
  void DestroyTextures();
  PictureLayout Layout(int mode) const;
  void Draw(SDL_Texture* source, int source_w, int source_h, int mode);

  const RealtimeClock& clock_;
  const ScaleMode scale_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* graphics_texture_ = nullptr;  // 320x200
  SDL_Texture* text_texture_ = nullptr;      // 640x400
  SDL_Texture* prescaled_ = nullptr;         // whole-multiple step
  int prescaled_w_ = 0;
  int prescaled_h_ = 0;
  bool render_targets_ = false;

  // What is on screen now, to present only on a change.
  bool dirty_ = true;
  bool need_present_ = false;
  bool shown_graphics_ = false;
  bool shown_cursor_ = false;
  MouseState shown_mouse_{};
  uint64_t shown_generation_ = 0;
  std::array<uint8_t, kFrameBytes> shown_frame_{};
  TextScreen shown_text_{};
  std::vector<uint32_t> pixels_;
  int64_t last_present_ns_ = -1;
  ScreenView offered_{};
  bool offer_pending_ = false;
  int64_t last_present_host_ns_ = INT64_MIN / 2;
};

}  // namespace pc::window
