#include "machine/window/picture_layout.h"

#include <algorithm>
#include <cstdint>

#include "machine/machine_facts.h"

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

PictureLayout Integer(int window_w, int window_h, int source_w,
                      int source_h) {
  // Whole multiples on each axis: never taller than wide (the pixels of
  // the picture stay at least square), the vertical one as near to the
  // 4:3 stretch of the horizontal one as fits, and the picture as large
  // as fits. With less room than the source itself, 1x1 and cropped.
  const int max_ky = std::max(1, window_h / source_h);
  const int kx = std::clamp(window_w / source_w, 1, max_ky);
  // Nearest to kx * stretch, where stretch = source_w * 3 / (source_h * 4).
  const int64_t num = int64_t{kx} * source_w * kAspectH;
  const int64_t den = int64_t{source_h} * kAspectW;
  const int ky = static_cast<int>(
      std::clamp<int64_t>((2 * num + den) / (2 * den), kx, max_ky));
  const int w = source_w * kx;
  const int h = source_h * ky;
  PictureLayout layout;
  layout.dest = {(window_w - w) / 2, (window_h - h) / 2, w, h};
  layout.prescale_w = w;
  layout.prescale_h = h;
  return layout;
}

}  // namespace

PictureLayout LayoutPicture(int window_w, int window_h, int source_w,
                            int source_h, bool integer_scale) {
  window_w = std::max(window_w, 1);
  window_h = std::max(window_h, 1);
  return integer_scale ? Integer(window_w, window_h, source_w, source_h)
                       : Smooth(window_w, window_h, source_w, source_h);
}

void WindowPointToDriver(const PictureLayout& layout, int px, int py,
                         int& driver_x, int& driver_y) {
  const Rect& d = layout.dest;
  // Floor division: points left of or above the picture clamp to 0.
  auto cell = [](int64_t offset, int64_t cells, int64_t size) {
    const int64_t scaled = offset * cells;
    const int64_t q = scaled >= 0 ? scaled / size : -((-scaled + size - 1) / size);
    return static_cast<int>(std::clamp<int64_t>(q, 0, cells - 1));
  };
  const int column = cell(px - d.x, kScreenWidth, std::max(d.w, 1));
  driver_x = column * kMouseXStep;
  driver_y = cell(py - d.y, kScreenHeight, std::max(d.h, 1));
}

}  // namespace pc::window
