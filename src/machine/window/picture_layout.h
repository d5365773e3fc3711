// Where the picture lands in the window, and how window points map back
// to the mouse driver's units.
//
// The PC showed both 320x200 and the 80x25 text screen on a 4:3 monitor,
// so pixels were 1.2 times taller than wide. Three ways to get there:
//  - sharp (the default): nearest neighbour up to a whole multiple of the
//    source on each axis, then a smooth (linear) step to the largest 4:3
//    box that fits;
//  - integer: whole multiples only, 4:3 kept (see LayoutPicture);
//  - nearest: nearest neighbour straight to the largest 4:3 box.
#pragma once

namespace pc::window {

enum class ScaleMode { kSharp, kInteger, kNearest };

struct Rect {
  int x, y, w, h;
};

struct PictureLayout {
  Rect dest;       // the picture in window pixels, centred, letterboxed
  int prescale_w;  // the source after the nearest-neighbour step
  int prescale_h;
};

// Lays out a `source_w` x `source_h` picture shown at 4:3 in a window of
// `window_w` x `window_h` pixels.
//
// kInteger works on the graphics grid (320x200; the text screen takes the
// same box, so both phases show at one size): when a pair of whole
// multiples that keeps 4:3 within 2% fits (5x6 at 1600x1200 and up), the
// largest such pair; otherwise the largest whole multiple of the 4:3
// picture (320x240 times k: columns exact, rows nearest), black bars
// around. With less room than 320x240, 1x1 and cropped.
PictureLayout LayoutPicture(int window_w, int window_h, int source_w,
                            int source_h, ScaleMode mode);

// Maps a window point to the driver position: X is twice the mode 13h
// pixel column (0..638), Y the row (0..199), clamped to the picture.
void WindowPointToDriver(const PictureLayout& layout, int px, int py,
                         int& driver_x, int& driver_y);

// The names the config file and the command line use: "sharp",
// "integer", "nearest".
const char* ScaleModeName(ScaleMode mode);
bool ParseScaleMode(const char* name, ScaleMode& mode);

}  // namespace pc::window
