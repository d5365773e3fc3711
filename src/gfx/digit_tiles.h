// The digit tiles of the run and score displays, by digit.
#pragma once

#include "platform/image.h"

namespace gfx {

// The run (12x12) or score (7x7) tile of `digit`, or nullptr when the
// digit is not 0..9: such a place has no tile and is left as it is.
const ImageData* RunDigit(int digit);
const ImageData* ScoreDigit(int digit);

}  // namespace gfx
