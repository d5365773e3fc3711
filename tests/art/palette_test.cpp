// The game palette: the entries the tiles depend on, the pad rings, and
// the two copies.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/tiles.h"

namespace {

struct Entry {
  int index;
  int r, g, b;
};

// An entry is three bytes, red first: entry 20 lies at bytes 60 to 62.
void ExpectEntry(const Entry& e) {
  SCOPED_TRACE(testing::Message() << "entry " << e.index);
  EXPECT_EQ(Palette1[3 * e.index], e.r);
  EXPECT_EQ(Palette1[3 * e.index + 1], e.g);
  EXPECT_EQ(Palette1[3 * e.index + 2], e.b);
}

TEST(GamePalette, FixedEntries) {
  const Entry kFixed[] = {
      {0, 0, 0, 0},      {1, 63, 63, 63},   {7, 63, 10, 0},
      {8, 0, 35, 0},     {20, 0, 63, 0},    {41, 63, 63, 0},
      {88, 31, 0, 0},    {121, 46, 46, 0},  {122, 63, 63, 0},
      {125, 63, 0, 0},   {159, 43, 43, 43}, {167, 25, 25, 25},
      {172, 0, 0, 31},   {206, 0, 63, 0},   {228, 0, 32, 63},
      {246, 0, 63, 63},  {251, 15, 15, 15}, {252, 26, 26, 26},
      {253, 37, 37, 37}, {254, 48, 48, 48}, {255, 63, 63, 63},
  };
  for (const Entry& e : kFixed) ExpectEntry(e);
}

// Ring colour indices, rim first, and the intensity of each ring.
struct PadRings {
  const char* name;
  int hue_r, hue_g, hue_b;  // 1 where the hue has the component
  // Runs parallel to levels: the test loops over the indices and reads the level at the same
  // position, so levels must be at least as long.
  std::vector<int> indices;
  std::vector<int> levels;
};

// Each ring's colour is its level times the hue: the rim of YellowOff, entry 96 at level 18, must
// be 18, 18, 0. The lit and unlit pads share entries, so both lists must agree on them: entry 173
// is level 48 in BlueOff and in BlueOn.
TEST(GamePalette, PadRingsAreShadesOfTheirHue) {
  const std::vector<int> kOff = {18, 23, 28, 33, 38, 43, 48, 53, 58, 63};
  const std::vector<int> kOn = {48, 51, 53, 56, 58, 61, 63};
  // Blue's second lit level is 50 where the other hues have 51, hence a list of its own.
  const std::vector<int> kBlueOn = {48, 50, 53, 56, 58, 61, 63};
  const PadRings kPads[] = {
      {"BlueOff",
       0,
       0,
       1,
       {183, 195, 207, 178, 190, 202, 173, 185, 197, 209},
       kOff},
      {"RedOff",
       1,
       0,
       0,
       {99, 111, 123, 94, 106, 118, 89, 101, 113, 125},
       kOff},
      {"YellowOff",
       1,
       1,
       0,
       {96, 108, 120, 91, 103, 115, 86, 98, 110, 122},
       kOff},
      {"GreenOff",
       0,
       1,
       0,
       {180, 192, 204, 175, 187, 199, 170, 182, 194, 206},
       kOff},
      {"BlueOn", 0, 0, 1, {173, 179, 185, 191, 197, 203, 209}, kBlueOn},
      {"RedOn", 1, 0, 0, {89, 95, 101, 107, 113, 119, 125}, kOn},
      {"YellowOn", 1, 1, 0, {86, 92, 98, 104, 110, 116, 122}, kOn},
      {"GreenOn", 0, 1, 0, {170, 176, 182, 188, 194, 200, 206}, kOn},
  };
  for (const PadRings& pad : kPads) {
    for (size_t ring = 0; ring < pad.indices.size(); ++ring) {
      const int i = pad.levels[ring];
      ExpectEntry(
          {pad.indices[ring], pad.hue_r * i, pad.hue_g * i, pad.hue_b * i});
    }
  }
}

// The 768 bytes are 256 entries of three. Equal contents are not enough for the two copies: they
// must also lie at different addresses, so that one array under two names would fail.
TEST(GamePalette, SixBitValuesAndCopies) {
  for (int k = 0; k < 768; ++k) ASSERT_LE(Palette1[k], 63) << "byte " << k;
  EXPECT_EQ(std::memcmp(Palette1, Palette2, 768), 0);
  EXPECT_NE(static_cast<const void*>(Palette1),
            static_cast<const void*>(Palette2));
  for (int k = 0; k < 768; ++k) ASSERT_EQ(PaletteOff[k], 0) << "byte " << k;
}

}  // namespace
