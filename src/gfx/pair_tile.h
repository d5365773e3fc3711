// Drawing one pair-encoded widget tile: position 0, then one call of the
// widget's row decoder per screen row, top to bottom.
#pragma once

#include <cstdint>

#include "platform/image.h"

namespace gfx {

using PairRowDecoder = int (*)(uint8_t* p, int loop, ImageData tile);

// Draws `rows` rows of `tile` with `line`, its top-left pixel at (left,
// top). The rectangle must lie inside the screen.
void DrawPairTile(PairRowDecoder line, ImageData tile, int left, int top,
                  int rows);

}  // namespace gfx
