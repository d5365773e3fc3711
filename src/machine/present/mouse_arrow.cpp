/*
 * Stamps a fixed arrow bitmap onto a picture held as 32-bit words: the shape table is read cell by
 * cell, and each cell is clipped against the picture and the wanted rows before it is written.
 */
#include "machine/present/mouse_arrow.h"

namespace pc {

const char* const kArrowShape[kArrowSize] = {
    "X...............", "XX..............", "XoX.............",
    "XooX............", "XoooX...........", "XooooX..........",
    "XoooooX.........", "XooooooX........", "XoooooooX.......",
    "XooooooooX......", "XoooooXXXXX.....", "XooXooX.........",
    "XoX.XooX........", "XX..XooX........", "X....XooX.......",
    "......XX........",
};

void PaintArrow(uint32_t* pixels, int width, int height, int tip_x, int tip_y,
                int first_row, int end_row) {
  constexpr uint32_t kBlack = 0xFF000000u;
  constexpr uint32_t kWhite = 0xFFFFFFFFu;
  for (int row = 0; row < kArrowSize; ++row) {
    const int y = tip_y + row;
    // Rows only go down from here, so the loop can stop; a row above the span is skipped instead,
    // as later ones may reach it. With tip_y = -3 and first_row = 0, shape rows 3 to 15 land on
    // picture rows 0 to 12.
    if (y >= end_row || y >= height) break;
    if (y < first_row || y < 0) continue;
    for (int col = 0; col < kArrowSize; ++col) {
      const int x = tip_x + col;
      if (x >= width) break;
      if (x < 0) continue;
      const char c = kArrowShape[row][col];
      if (c == 'X') pixels[y * width + x] = kBlack;
      if (c == 'o') pixels[y * width + x] = kWhite;
    }
  }
}

}  // namespace pc
