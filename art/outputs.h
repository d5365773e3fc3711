// What the builder writes: GLINTER.DAT, the generated sources the program
// links, and the PNG previews.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace art {

struct Picture {
  std::string name;
  Canvas canvas;
  std::vector<uint8_t> encoded;
};

// The blocks back to back, in the order given.
bool WriteDat(const std::string& path, const std::vector<Picture>& pictures);
// kResourceBlockSizes, one entry per block.
bool WriteResourceSizes(const std::string& path,
                        const std::vector<Picture>& pictures);
// The 24 shine tiles: frame 1 cut from the splash at each spot, frames 2
// and 3 with the sparkle cells. Fails when the two spots that share the E
// tiles do not show the same pixels.
bool WriteShineTiles(const std::string& path, const Canvas& splash);
// One PNG per picture and a contact sheet of all of them at their places.
bool WritePreviews(const std::string& dir,
                   const std::vector<Picture>& pictures);

}  // namespace art
