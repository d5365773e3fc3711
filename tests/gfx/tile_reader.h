// Reads a pair-encoded tile back into pixels, the plain way, and checks the
// rules every tile of the program keeps: no count of 0, every row ending
// exactly at its width, no bytes left over.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/image.h"

namespace gfx_test {

struct TilePixels {
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> px;
  uint8_t at(int row, int column) const {
    return px[static_cast<size_t>(row * width + column)];
  }
};

inline TilePixels ReadPairTile(ImageData tile, int width, int rows) {
  TilePixels out{width, rows, {}};
  int pos = 0;
  for (int r = 0; r < rows; ++r) {
    int filled = 0;
    while (filled < width) {
      if (pos + 2 > tile.size) {
        ADD_FAILURE() << "data ends in row " << r;
        out.px.resize(static_cast<size_t>(width * rows));
        return out;
      }
      const int count = tile.bytes[pos];
      const uint8_t value = tile.bytes[pos + 1];
      pos += 2;
      EXPECT_GT(count, 0) << "row " << r;
      EXPECT_LE(filled + count, width) << "row " << r << " passes its width";
      for (int k = 0; k < count && filled < width; ++k, ++filled) {
        out.px.push_back(value);
      }
    }
  }
  EXPECT_EQ(pos, tile.size) << "bytes after the last row";
  return out;
}

}  // namespace gfx_test
