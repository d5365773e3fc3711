#include "pad_tray.h"

#include <cstdio>
#include <cstdlib>

#include "gfx/tiles.h"

namespace art {

namespace {

// The grey bar decoded from its tile: 20 pixels a row, 35 rows drawn.
std::vector<uint8_t> GreyBarPixels() {
  std::vector<uint8_t> px;
  for (int i = 0; i + 1 < GreyBar.size && px.size() < 20u * 35; i += 2)
    px.insert(px.end(), GreyBar.bytes[i], GreyBar.bytes[i + 1]);
  if (px.size() < 20u * 35) {
    std::fprintf(stderr, "art: the grey bar tile is short\n");
    std::exit(1);
  }
  px.resize(20 * 35);
  return px;
}

}  // namespace

void PadTray(Canvas& c, int pad_top) {
  const Rect tray{45, pad_top - 4, 273, pad_top + 42};
  Well(c, tray, pal::kBlack);
  // The bars stand 3 rows inside the pads' 41 rows.
  const auto bar = GreyBarPixels();
  for (int gap : layout::kGapColumns)
    for (int y = 0; y < 35; ++y)
      for (int x = 0; x < 20; ++x)
        c.Set(gap + x, pad_top + 3 + y, bar[static_cast<size_t>(y * 20 + x)]);
}

}  // namespace art
