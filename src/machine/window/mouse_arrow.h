// The mouse driver's graphics cursor: a 16x16 arrow, hotspot at its tip
// (the top-left pixel).
#pragma once

namespace pc::window {

constexpr int kArrowSize = 16;

// One row a string: 'X' black outline, 'o' white fill, '.' see-through.
extern const char* const kArrowShape[kArrowSize];

}  // namespace pc::window
