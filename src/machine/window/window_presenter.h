// Shows the machine's screen in the window: the renderer and its textures,
// presents coalesced to one per display refresh, and the sharp 4:3
// scaling.
//
// Presenting is never on the machine's timeline: the machine offers its
// screen at every change and wait (Offer, next to free), and the backend
// draws the latest offered picture when one is due (PresentIfDue), at most
// once per display refresh. A present recomposes and uploads only the rows
// that changed and draws the picture in one scaled copy.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "machine/core/backend.h"
#include "machine/present/screen_changes.h"
#include "machine/present/screen_composer.h"
#include "machine/window/picture_layout.h"
#include "machine/window/present_schedule.h"
#include "machine/window/realtime_clock.h"

namespace pc::window {

class WindowPresenter {
 public:
  WindowPresenter(const RealtimeClock& clock, ScaleMode scale)
      : clock_(clock), scale_(scale) {}
  ~WindowPresenter() { Close(); }
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Makes the renderer and the textures for `window`, and reads the
  // display's refresh rate. False when the window cannot render (nothing
  // is left made). The renderer is made at once after the window: SDL may
  // make the window anew for it.
  bool Open(SDL_Window* window);
  // Shows black until the first picture.
  void ClearToBlack();
  // Destroys the textures and the renderer; the window stays.
  void Close();
  bool is_open() const { return renderer_ != nullptr; }

  // The window's content was lost, or its size changed: the next
  // PresentIfDue draws at once, whatever the refresh.
  void Invalidate() { schedule_.Invalidate(); }
  // The render device was reset: the textures are made anew.
  void RecreateTextures();

  // The machine's screen may have changed: remembers `screen` (a view of
  // the machine's memory, read when the picture is drawn) and draws
  // nothing.
  void Offer(const ScreenView& screen);
  // Draws the latest offered picture when it differs from the one shown
  // and a display refresh has passed since the last present (at once
  // after Invalidate). `host_ns` is the clock's HostNs(). True when it
  // drew.
  bool PresentIfDue(int64_t host_ns);
  // The host time at which a pending picture may be drawn (0: now);
  // INT64_MAX when nothing is pending.
  int64_t NextPresentDueNs() const { return schedule_.NextDueNs(); }

  // Maps a window point (in window coordinates) to the mouse driver's
  // units, through the layout of a picture in `mode`.
  void WindowPointToDriverUnits(int window_x, int window_y, int mode,
                                int& driver_x, int& driver_y) const;

  // Machine time of the last picture handed to the display, or -1.
  int64_t last_present_ns() const { return last_present_ns_; }

 private:
  // One texture and whether it holds the composed picture of its source.
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool current = false;
  };
  // The composed ARGB picture of one mode.
  struct Picture {
    std::vector<uint32_t> pixels;
    int width;
    int height;
    Texture* plain;  // the picture's own texture, drawn nearest
  };

  bool CreateTextures();
  void DestroyTextures();
  PictureLayout Layout(int mode) const;
  // Draws the pending picture when it changed (or the window needs it);
  // false when nothing was drawn.
  bool DrawPending();
  // Recomposes the rows of the offered picture that differ from the one
  // shown; [first, end) are the pixel rows changed (empty when none).
  void ComposeGraphicsChanges(int& first, int& end);
  void ComposeTextChanges(int& first, int& end);
  // Brings the texture drawn for `picture` up to date (rows [first, end)
  // changed since the last present) and draws it scaled into the window.
  void Draw(Picture& picture, int mode, int first, int end);
  // The whole-multiple step of the sharp scaling, done on the rows that
  // changed into the sharp texture.
  void PrescaleRows(const Picture& picture, int first, int end);

  const RealtimeClock& clock_;
  const ScaleMode scale_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Texture graphics_texture_;  // 320x200
  Texture text_texture_;      // 640x400
  Texture sharp_texture_;     // a picture at its whole multiple, linear
  const Picture* sharp_source_ = nullptr;
  Picture graphics_{{}, kScreenWidth, kScreenHeight, &graphics_texture_};
  Picture text_{{}, kTextPixelWidth, kTextPixelHeight, &text_texture_};

  PresentSchedule schedule_;
  ScreenView offered_{};
  bool has_offer_ = false;

  // What is on screen now, to draw only what changed.
  ScreenChanges changes_;
  int64_t last_present_ns_ = -1;
};

}  // namespace pc::window
