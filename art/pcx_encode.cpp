/*
 * Walks each row left to right, taking the longest run it can, and writes either one plain byte or
 * a count-value pair.
 */
#include "pcx_encode.h"

#include <cstddef>

namespace art {

std::vector<uint8_t> EncodePcx(const std::vector<uint8_t>& pixels, int width,
                               int height) {
  std::vector<uint8_t> out;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels.data() + static_cast<std::size_t>(y * width);
    int x = 0;
    while (x < width) {
      const uint8_t v = row[x];
      int n = 1;
      while (x + n < width && n < 63 && row[x + n] == v) ++n;
      // Five 7s become 0xC5, 7; a lone 200 becomes 0xC1, 200.
      if (n == 1 && v < 0xC0) {
        out.push_back(v);
      } else {
        out.push_back(static_cast<uint8_t>(0xC0 | n));
        out.push_back(v);
      }
      x += n;
    }
  }
  return out;
}

}  // namespace art
