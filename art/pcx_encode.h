// The run-length encoding every picture of GLINTER.DAT is stored in.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

// Encodes `height` rows of `width` pixels. Each row is encoded on its own
// (no run crosses a row end); runs are at most 63 long; a pixel of 192 or
// above is always written as a run, since a single byte that high would
// read as a run byte.
std::vector<uint8_t> EncodePcx(const std::vector<uint8_t>& pixels, int width,
                               int height);

}  // namespace art
