// The pictures of the built GLINTER.DAT, decoded by the tests' own reader
// (independent of the game's decoders), with the place each is drawn at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art_test {

struct Geometry {
  const char* name;
  int width, rows;
  int left, top;  // screen place of the top-left pixel
};

// The 36 blocks in file order. The three unused blocks are 16x16.
extern const Geometry kBlocks[36];

// Block bytes as cut from GLINTER.DAT by kResourceBlockSizes.
const std::vector<std::vector<uint8_t>>& Blocks();

// Decodes PCX run-length rows. Fails (with `why`) when a run crosses a row
// end, a row overruns, the data ends early or bytes are left over.
bool DecodePcx(const std::vector<uint8_t>& data, int width, int rows,
               std::vector<uint8_t>& pixels, std::string& why);

// A decoded picture with screen addressing.
struct Picture {
  Geometry g;
  std::vector<uint8_t> px;
  bool Contains(int x, int y) const {
    return x >= g.left && y >= g.top && x < g.left + g.width &&
           y < g.top + g.rows;
  }
  uint8_t At(int x, int y) const {
    return Contains(x, y)
               ? px[static_cast<size_t>((y - g.top) * g.width + (x - g.left))]
               : 0;
  }
};

// The named picture, decoded (fails the test when it does not decode).
Picture Decoded(const std::string& name);

}  // namespace art_test
