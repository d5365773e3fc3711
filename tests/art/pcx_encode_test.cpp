// The builder's run-length encoder: rows that would mislead a reader.
#include "pcx_encode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct EncodeCase {
  const char* what;
  int width, rows;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> encoded;
};

// A count byte is 0xC0 plus the run's length, which makes 63 the longest run: 64 pixels of 7
// become 0xFF, 7 and then the last pixel as a literal 7. The two equal rows must give two runs of
// four, not one of eight.
TEST(PcxEncode, Rows) {
  const std::vector<uint8_t> k64(64, 7);
  std::vector<uint8_t> two_rows(8, 9);
  const EncodeCase kCases[] = {
      {"single pixel below 192 is a literal", 1, 1, {191}, {191}},
      {"single pixel of 192 is a run of one", 1, 1, {192}, {0xC1, 192}},
      {"255 as a run of one", 2, 1, {255, 0}, {0xC1, 255, 0}},
      {"a run of 64 splits at 63", 64, 1, k64, {0xFF, 7, 7}},
      {"runs stop at the row end", 4, 2, two_rows, {0xC4, 9, 0xC4, 9}},
      {"mixed row", 5, 1, {1, 1, 1, 200, 3}, {0xC3, 1, 0xC1, 200, 3}},
  };
  for (const EncodeCase& c : kCases) {
    EXPECT_EQ(art::EncodePcx(c.pixels, c.width, c.rows), c.encoded) << c.what;
  }
}

}  // namespace
