/*
 * Computes the 256-colour table from short lists and a hue generator. The first DefaultVgaPalette
 * call fills a static array and later calls return the same pointer, so it stays valid and is not
 * the caller's to free. Entries 0 to 15 are copied from kTextPalette, which keeps the two tables
 * in agreement.
 */
#include "machine/core/default_palette.h"

#include <array>
#include <cstddef>

namespace pc {

const uint8_t kTextPalette[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

namespace {

// One ring of 24 hues between a high and a low component value, walking
// blue, magenta, red, yellow, green, cyan as the BIOS table does.
void FillHueRing(uint8_t* out, int high, int low) {
  // Integer division rounds down: high 63 and low 0 give 0, 15, 31, 47. The high value itself is
  // left out, because the next segment starts with it.
  const int steps[4] = {low, low + (high - low) / 4, low + (high - low) / 2,
                        low + 3 * (high - low) / 4};
  int ring[24][3];
  for (int i = 0; i < 24; ++i) {
    const int segment = i / 4;
    const int k = i % 4;
    const int up = steps[k];
    // The falling component runs through the steps backwards, here 63, 47, 31, 15. k == 0 is taken
    // apart because steps[4] would lie past the array.
    const int down = (k == 0) ? high : steps[4 - k];
    int r = low, g = low, b = low;
    switch (segment) {
      case 0:
        r = up;
        g = low;
        b = high;
        break;  // blue -> magenta
      case 1:
        r = high;
        g = low;
        b = down;
        break;  // magenta -> red
      case 2:
        r = high;
        g = up;
        b = low;
        break;  // red -> yellow
      case 3:
        r = down;
        g = high;
        b = low;
        break;  // yellow -> green
      case 4:
        r = low;
        g = high;
        b = up;
        break;  // green -> cyan
      case 5:
        r = low;
        g = down;
        b = high;
        break;  // cyan -> blue
    }
    ring[i][0] = r;
    ring[i][1] = g;
    ring[i][2] = b;
  }
  for (int i = 0; i < 24; ++i) {
    for (int c = 0; c < 3; ++c)
      out[i * 3 + c] = static_cast<uint8_t>(ring[i][c]);
  }
}

std::array<uint8_t, kDacBytes> BuildDefaultPalette() {
  // Zeroed at the start because the loops below fill only 32 + 9 * 24 = 248 entries; 248 to 255
  // stay black.
  std::array<uint8_t, kDacBytes> p{};
  for (std::size_t i = 0; i < 16; ++i) {
    for (std::size_t c = 0; c < 3; ++c) p[i * 3 + c] = kTextPalette[i][c];
  }
  const uint8_t greys[16] = {0,  5,  8,  11, 14, 17, 20, 24,
                             28, 32, 36, 40, 45, 50, 56, 63};
  for (std::size_t i = 0; i < 16; ++i) {
    for (std::size_t c = 0; c < 3; ++c) p[(16 + i) * 3 + c] = greys[i];
  }
  const int rings[9][2] = {{63, 0},  {63, 31}, {63, 45}, {28, 0}, {28, 14},
                           {28, 20}, {16, 0},  {16, 8},  {16, 11}};
  for (std::size_t r = 0; r < 9; ++r) {
    FillHueRing(&p[(32 + r * 24) * 3], rings[r][0], rings[r][1]);
  }
  return p;
}

}  // namespace

const uint8_t* DefaultVgaPalette() {
  static const std::array<uint8_t, kDacBytes> palette = BuildDefaultPalette();
  return palette.data();
}

}  // namespace pc
