// Build step: draws the 64x64 desktop icon from the game's own lit pad
// tiles and palette, so the icon always matches the game.
//   make_icon OUTPUT.png
#include <cstdio>
#include <vector>

#include "gfx/tiles.h"
#include "machine/machine_facts.h"
#include "machine/png/png_writer.h"

namespace {

constexpr int kSize = 64;
constexpr int kPad = 28;   // each pad, scaled down from 41x41
constexpr int kGap = 2;

void DrawPad(std::vector<uint8_t>& rgb, const ImageData& tile, int left,
             int top) {
  for (int y = 0; y < kPad; ++y) {
    for (int x = 0; x < kPad; ++x) {
      const int source = (y * 41 / kPad) * 41 + (x * 41 / kPad);
      const uint8_t index = source < tile.size ? tile.bytes[source] : 0;
      uint8_t* out = &rgb[((top + y) * kSize + left + x) * 3];
      for (int c = 0; c < 3; ++c) out[c] = pc::DacTo8Bit(Palette1[index * 3 + c]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUTPUT.png\n");
    return 2;
  }
  std::vector<uint8_t> rgb(kSize * kSize * 3);
  // A night-blue board, lighter at the top.
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      uint8_t* out = &rgb[(y * kSize + x) * 3];
      out[0] = static_cast<uint8_t>(10 + (kSize - y) / 8);
      out[1] = static_cast<uint8_t>(16 + (kSize - y) / 6);
      out[2] = static_cast<uint8_t>(48 + (kSize - y) / 2);
    }
  }
  const int near = (kSize - 2 * kPad - kGap) / 2;
  const int far = near + kPad + kGap;
  DrawPad(rgb, BlueOn, near, near);
  DrawPad(rgb, RedOn, far, near);
  DrawPad(rgb, YellowOn, near, far);
  DrawPad(rgb, GreenOn, far, far);
  return pc::WriteRgbPng(argv[1], kSize, kSize, rgb.data()) ? 0 : 1;
}
