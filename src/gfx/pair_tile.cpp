/*
 * Draws a tile row by row, passing each returned position on because encoded rows can vary in
 * length.
 */
#include "gfx/pair_tile.h"

#include "gfx/frame_span.h"

namespace gfx {

void DrawPairTile(PairRowDecoder line, ImageData tile, int left, int top,
                  int rows) {
  int pos = 0;
  for (int y = top; y < top + rows; ++y) {
    pos = line(pc::VideoMemory() + y * pc::kScreenWidth + left, pos, tile);
  }
}

}  // namespace gfx
