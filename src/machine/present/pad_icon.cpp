#include "machine/present/pad_icon.h"

#include <cstddef>

#include "machine/core/machine_facts.h"

namespace pc {

namespace {

// The icon with the pads' square `margin` pixels inside each edge.
std::vector<uint8_t> PaintIcon(int size, int margin, const PadIconArt& art) {
  std::vector<uint8_t> rgb(static_cast<size_t>(size * size * 3));
  // A night-blue board, lighter at the top.
  for (int y = 0; y < size; ++y) {
    const int from_bottom = (size - y) * 64 / size;
    for (int x = 0; x < size; ++x) {
      uint8_t* out = &rgb[static_cast<size_t>((y * size + x) * 3)];
      out[0] = static_cast<uint8_t>(10 + from_bottom / 8);
      out[1] = static_cast<uint8_t>(16 + from_bottom / 6);
      out[2] = static_cast<uint8_t>(48 + from_bottom / 2);
    }
  }
  // Two by two pads with a narrow gap, scaled from the tiles by nearest.
  const int gap = size / 32 + 1;
  const int pad = (size - 2 * margin - gap) / 2;
  const int near = (size - 2 * pad - gap) / 2;
  const int far = near + pad + gap;
  const int lefts[4] = {near, far, near, far};
  const int tops[4] = {near, near, far, far};
  for (int p = 0; p < 4; ++p) {
    if (!art.pads[p] || !art.palette) continue;
    for (int y = 0; y < pad; ++y) {
      for (int x = 0; x < pad; ++x) {
        const int source =
            (y * kPadTileSide / pad) * kPadTileSide + x * kPadTileSide / pad;
        const uint8_t index =
            source < art.pad_bytes[p] ? art.pads[p][source] : 0;
        uint8_t* out = &rgb[static_cast<size_t>(
            ((tops[p] + y) * size + lefts[p] + x) * 3)];
        for (int c = 0; c < 3; ++c) {
          out[c] = DacTo8Bit(art.palette[index * 3 + c]);
        }
      }
    }
  }
  return rgb;
}

}  // namespace

std::vector<uint8_t> PaintPadIcon(int size, const PadIconArt& art) {
  return PaintIcon(size, size / 16, art);
}

std::vector<uint8_t> PaintMaskablePadIcon(int size, const PadIconArt& art) {
  // The pads' square fits the circle when its diagonal does: a side of
  // 0.8 / sqrt(2), about 0.566 of the width; 0.56 leaves a little air.
  return PaintIcon(size, size * 22 / 100, art);
}

}  // namespace pc
