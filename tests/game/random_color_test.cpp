// RANDOM: the generator's values and the colour drawn from them.
#include "game/random_color.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Random, FollowsTheReferenceGenerator) {
  // The first values of the C standard's sample rand() from seed 1.
  SeedRandom(1);
  EXPECT_EQ(NextRandom(), 16838);
  EXPECT_EQ(NextRandom(), 5758);
  EXPECT_EQ(NextRandom(), 10113);
  EXPECT_EQ(NextRandom(), 17515);
}

TEST(Random, SameSeedSameColours) {
  std::array<int, 50> first{}, second{};
  SeedRandom(0xBEEF);
  for (int& c : first) c = GetNumber();
  SeedRandom(0xBEEF);
  for (int& c : second) c = GetNumber();
  EXPECT_EQ(first, second);
}

TEST(Random, ColourIsTheQuarterOfTheRange) {
  // Each colour takes one quarter of 0..32767: 2 + (r * 4) / 32768.
  for (unsigned seed : {1u, 2u, 77u, 0xFFFFu}) {
    SeedRandom(seed);
    std::array<int, 200> values{};
    for (int& v : values) v = NextRandom();
    SeedRandom(seed);
    for (int v : values) {
      const int colour = GetNumber();
      const int quarter_low = (colour - 2) * 8192;
      EXPECT_GE(v, quarter_low) << "colour " << colour;
      EXPECT_LT(v, quarter_low + 8192) << "colour " << colour;
    }
  }
}

TEST(Random, AllFourColoursComeUpEvenly) {
  SeedRandom(12345);
  std::array<int, 6> counts{};
  constexpr int kDraws = 40000;
  for (int i = 0; i < kDraws; ++i) {
    const int colour = GetNumber();
    ASSERT_GE(colour, 2);
    ASSERT_LE(colour, 5);
    ++counts[static_cast<size_t>(colour)];
  }
  for (size_t colour = 2; colour <= 5; ++colour) {
    EXPECT_NEAR(counts[colour], kDraws / 4, kDraws / 40) << colour;
  }
}

}  // namespace
