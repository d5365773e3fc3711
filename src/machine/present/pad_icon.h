// The program's icon: the four lit pads on a night-blue board, painted
// from the game's own pad tiles and palette, so that the window's icon and
// the desktop's always match the game. Used by the window (its title-bar
// icon) and by the build (the desktop icons).
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

struct PadIconArt {
  // The lit pads, blue, red, yellow, green: raw tiles kPadTileSide wide,
  // palette indices; `pad_bytes` is each tile's size.
  const uint8_t* pads[4] = {};
  int pad_bytes[4] = {};
  const uint8_t* palette = nullptr;  // 256 x (R, G, B), 6-bit
};

constexpr int kPadTileSide = 41;

// A `size` x `size` icon as 8-bit RGB, row by row.
std::vector<uint8_t> PaintPadIcon(int size, const PadIconArt& art);

// The same icon for a launcher that cuts it to a shape of its own (a
// circle, a rounded square): the board fills the square and the pads keep
// within the middle circle of 80% of its width, which every shape keeps.
std::vector<uint8_t> PaintMaskablePadIcon(int size, const PadIconArt& art);

}  // namespace pc
