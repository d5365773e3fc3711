// Where the picture lands in the window, and how window points map back
// to the mouse driver's units.
//
// The PC showed both 320x200 and the 80x25 text screen on a 4:3 monitor,
// so pixels were 1.2 times taller than wide. We scale sharply: nearest
// neighbour up to a whole multiple of the source on each axis, then a
// smooth (linear) step to the final size; strict integer scaling stops
// after the first step.
#pragma once

namespace pc::window {

struct Rect {
  int x, y, w, h;
};

struct PictureLayout {
  Rect dest;        // the picture in window pixels, centred, letterboxed
  int prescale_w;   // the source after the whole-multiple nearest step
  int prescale_h;
};

// Lays out a `source_w` x `source_h` picture shown at 4:3 in a window of
// `window_w` x `window_h` pixels. With `integer_scale`, each axis is a
// whole multiple of the source, the vertical multiple at least the
// horizontal one and as near to 1.2 times it as fits.
PictureLayout LayoutPicture(int window_w, int window_h, int source_w,
                            int source_h, bool integer_scale);

// Maps a window point to the driver position: X is twice the mode 13h
// pixel column (0..638), Y the row (0..199), clamped to the picture.
void WindowPointToDriver(const PictureLayout& layout, int px, int py,
                         int& driver_x, int& driver_y);

}  // namespace pc::window
