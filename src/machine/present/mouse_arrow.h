// The mouse driver's graphics cursor: a 16x16 arrow, hotspot at its tip
// (the top-left pixel).
#pragma once

#include <cstdint>

namespace pc {

constexpr int kArrowSize = 16;

// One row a string: 'X' black outline, 'o' white fill, '.' see-through.
extern const char* const kArrowShape[kArrowSize];

// Paints the arrow as 0xAARRGGBB words into `pixels` (`width` x `height`,
// row after row) with its tip at (`tip_x`, `tip_y`), clipped to the rows
// [first_row, end_row) and to the picture; see-through pixels are left as
// they are.
void PaintArrow(uint32_t* pixels, int width, int height, int tip_x, int tip_y,
                int first_row, int end_row);

}  // namespace pc
