// The pad tiles against their ring rule, and a pad on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/pcx.h"
#include "gfx/tiles.h"
#include "screen_fixture.h"

namespace gfx_test {
namespace {

// Checks the eight pad tiles against a rule of nested rings, then draws one tile and samples its
// pixels. The rule computes the wanted colour from a pixel's distance to the nearest edge; the
// screen test shows that only 41 of the 42 stored rows are drawn.
struct Pad {
  std::string name;
  const ImageData* tile;
  std::vector<uint8_t> rings;  // rim first
};

const Pad kPads[] = {
    {"BlueOff", &BlueOff, {183, 195, 207, 178, 190, 202, 173, 185, 197, 209}},
    {"RedOff", &RedOff, {99, 111, 123, 94, 106, 118, 89, 101, 113, 125}},
    {"YellowOff", &YellowOff, {96, 108, 120, 91, 103, 115, 86, 98, 110, 122}},
    {"GreenOff", &GreenOff, {180, 192, 204, 175, 187, 199, 170, 182, 194, 206}},
    {"BlueOn", &BlueOn, {173, 179, 185, 191, 197, 203, 209}},
    {"RedOn", &RedOn, {89, 95, 101, 107, 113, 119, 125}},
    {"YellowOn", &YellowOn, {86, 92, 98, 104, 110, 116, 122}},
    {"GreenOn", &GreenOn, {170, 176, 182, 188, 194, 200, 206}},
};

TEST(PadTiles, FollowTheRingRule) {
  for (const Pad& pad : kPads) {
    SCOPED_TRACE(pad.name);
    ASSERT_EQ(pad.tile->size, 41 * 42);
    const int last_ring = static_cast<int>(pad.rings.size()) - 1;
    int wrong = 0;
    for (int r = 0; r < 42; ++r) {
      for (int c = 0; c < 41; ++c) {
        const int d = std::min({r, 41 - r, c, 40 - c});
        // Rings are two pixels wide and the last one fills the centre. Distance 5 gives ring 2;
        // the largest distance, 20, gives 10 and is capped at ring 9 for the dark tiles and 6 for
        // the lit ones.
        const uint8_t want =
            pad.rings[static_cast<size_t>(std::min(d / 2, last_ring))];
        if (pad.tile->bytes[r * 41 + c] != want) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

class PadOnScreen : public Screen {};

TEST_F(PadOnScreen, ShowsRowsFortyOneHighWithAThinBottomRing) {
  DisplayPCX(GreenOff, 229, 49);
  EXPECT_EQ(At(229, 49), 180);  // rim
  EXPECT_EQ(At(230, 50), 180);
  EXPECT_EQ(At(231, 51), 192);  // next ring
  EXPECT_EQ(At(249, 69), 206);  // centre
  // Tile row 39 is two rows from the stored bottom edge, so it already belongs to the second ring.
  EXPECT_EQ(At(249, 88), 192);  // the bottom rim is one pixel high
  EXPECT_EQ(At(249, 89), 180);
  EXPECT_TRUE(Untouched(0, 90, 319, 90));
  EXPECT_TRUE(Untouched(0, 48, 319, 48));
  EXPECT_TRUE(Untouched(228, 49, 228, 89));
  EXPECT_TRUE(Untouched(270, 49, 270, 89));
}

}  // namespace
}  // namespace gfx_test
