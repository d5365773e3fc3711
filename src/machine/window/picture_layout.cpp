#include "machine/window/picture_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "machine/core/machine_facts.h"

namespace pc::window {

namespace {

// The display is 4:3 whatever the source, so the vertical stretch of a
// source pixel is (source_w / source_h) / (4 / 3).
constexpr int kAspectW = 4;
constexpr int kAspectH = 3;

PictureLayout Smooth(int window_w, int window_h, int source_w, int source_h) {
  int w = window_w;
  int h = window_w * kAspectH / kAspectW;
  if (h > window_h) {
    h = window_h;
    w = window_h * kAspectW / kAspectH;
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  PictureLayout layout;
  layout.dest = {(window_w - w) / 2, (window_h - h) / 2, w, h};
  layout.prescale_w = source_w * std::max(1, w / source_w);
  layout.prescale_h = source_h * std::max(1, h / source_h);
  return layout;
}

PictureLayout Centred(int window_w, int window_h, int w, int h) {
  PictureLayout layout;
  layout.dest = {(window_w - w) / 2, (window_h - h) / 2, w, h};
  layout.prescale_w = w;
  layout.prescale_h = h;
  return layout;
}

// A graphics pixel is 1.2 times taller than wide at 4:3; a pair of whole
// multiples (kx, ky) keeps 4:3 within 2% when ky / kx is within 2% of 1.2.
bool KeepsFourByThree(int kx, int ky) {
  const int64_t shown_w = int64_t{kScreenWidth} * kx * kAspectH;
  const int64_t shown_h = int64_t{kScreenHeight} * ky * kAspectW;
  return shown_w * 100 <= shown_h * 102 && shown_h * 100 <= shown_w * 102;
}

PictureLayout Integer(int window_w, int window_h) {
  // The largest pair of whole multiples within 2% of 4:3 that fits.
  int best_kx = 0;
  int best_ky = 0;
  for (int kx = 1; kScreenWidth * kx <= window_w; ++kx) {
    for (int ky = kx; kScreenHeight * ky <= window_h; ++ky) {
      if (KeepsFourByThree(kx, ky) && kx * ky > best_kx * best_ky) {
        best_kx = kx;
        best_ky = ky;
      }
    }
  }
  if (best_kx > 0) {
    return Centred(window_w, window_h, kScreenWidth * best_kx,
                   kScreenHeight * best_ky);
  }
  // None fits: the 4:3 picture (320x240) at the largest whole multiple,
  // in black bars.
  const int k =
      std::max(1, std::min(window_w / kScreenWidth,
                           window_h / (kScreenWidth * kAspectH / kAspectW)));
  return Centred(window_w, window_h, kScreenWidth * k,
                 kScreenWidth * kAspectH / kAspectW * k);
}

PictureLayout Nearest(int window_w, int window_h) {
  PictureLayout layout = Smooth(window_w, window_h, 1, 1);
  layout.prescale_w = layout.dest.w;
  layout.prescale_h = layout.dest.h;
  return layout;
}

}  // namespace

PictureLayout LayoutPicture(int window_w, int window_h, int source_w,
                            int source_h, ScaleMode mode) {
  window_w = std::max(window_w, 1);
  window_h = std::max(window_h, 1);
  switch (mode) {
    case ScaleMode::kInteger:
      return Integer(window_w, window_h);
    case ScaleMode::kNearest:
      return Nearest(window_w, window_h);
    case ScaleMode::kSharp:
      break;
  }
  return Smooth(window_w, window_h, source_w, source_h);
}

const char* ScaleModeName(ScaleMode mode) {
  switch (mode) {
    case ScaleMode::kInteger:
      return "integer";
    case ScaleMode::kNearest:
      return "nearest";
    case ScaleMode::kSharp:
      break;
  }
  return "sharp";
}

bool ParseScaleMode(const char* name, ScaleMode& mode) {
  for (ScaleMode m :
       {ScaleMode::kSharp, ScaleMode::kInteger, ScaleMode::kNearest}) {
    if (std::strcmp(name, ScaleModeName(m)) == 0) {
      mode = m;
      return true;
    }
  }
  return false;
}

void WindowPointToDriver(const PictureLayout& layout, int px, int py,
                         int& driver_x, int& driver_y) {
  const Rect& d = layout.dest;
  // Floor division: points left of or above the picture clamp to 0.
  auto cell = [](int64_t offset, int64_t cells, int64_t size) {
    const int64_t scaled = offset * cells;
    const int64_t q =
        scaled >= 0 ? scaled / size : -((-scaled + size - 1) / size);
    return static_cast<int>(std::clamp<int64_t>(q, 0, cells - 1));
  };
  const int column = cell(px - d.x, kScreenWidth, std::max(d.w, 1));
  driver_x = column * kMouseXStep;
  driver_y = cell(py - d.y, kScreenHeight, std::max(d.h, 1));
}

}  // namespace pc::window
