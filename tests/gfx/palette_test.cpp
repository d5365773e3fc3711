// Loading the DAC and the fade to black.
#include "gfx/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/tiles.h"
#include "support/palettes.h"
#include "support/test_machine.h"
#include "support/ticks.h"

namespace {

using testing_support::PaletteLine;
using testing_support::TestMachine;

using testing_support::kTickMs;

std::vector<uint8_t> DacNow(TestMachine& m) {
  return std::vector<uint8_t>(m.machine().dac(), m.machine().dac() + 768);
}

TEST(SetVgaPalette, LoadsAll256Entries) {
  TestMachine m;
  std::vector<uint8_t> table(768);
  for (size_t k = 0; k < 768; ++k) table[k] = static_cast<uint8_t>(k % 64);
  setvgapalette(table.data());
  EXPECT_EQ(DacNow(m), table);
}

TEST(FadePalette, StepsEveryComponentDownOneATick) {
  TestMachine m("10000 end\n");
  uint8_t table[768] = {};
  auto entry = [&](int index, uint8_t r, uint8_t g, uint8_t b) {
    table[index * 3] = r;
    table[index * 3 + 1] = g;
    table[index * 3 + 2] = b;
  };
  entry(1, 0, 0, 1);
  entry(7, 63, 10, 0);
  entry(100, 20, 40, 60);
  entry(255, 63, 63, 63);
  uint8_t original[768];
  std::memcpy(original, table, 768);

  const double start = m.NowMs();
  m.Run([&] { FadePalette(table); });
  const auto loads = m.Events("palette");

  // One load a tick, each one step darker than the last: step s shows
  // every component at max(0, v - s).
  ASSERT_EQ(loads.size(), 64u);
  for (size_t step = 1; step <= 64; ++step) {
    uint8_t expected[768];
    for (int k = 0; k < 768; ++k) {
      expected[k] = static_cast<uint8_t>(
          std::max(0, original[k] - static_cast<int>(step)));
    }
    EXPECT_EQ(loads[step - 1].event, PaletteLine(expected)) << "step " << step;
    if (step == 1) {
      EXPECT_EQ(expected[3 * 1 + 2], 0);  // (0, 0, 1) is black at once
    }
    if (step == 10) {
      EXPECT_EQ(expected[3 * 7], 53);  // (63, 10, 0) shows as (53, 0, 0)
      EXPECT_EQ(expected[3 * 7 + 1], 0);
    }
    if (step > 1) {
      EXPECT_NEAR(loads[step - 1].ms - loads[step - 2].ms, kTickMs, 0.01);
    }
  }
  // The first load waits for the next tick edge; the whole fade is 64 ticks.
  EXPECT_GT(loads.front().ms - start, 0.0);
  EXPECT_LE(loads.front().ms - start, kTickMs + 0.01);
  EXPECT_TRUE(
      std::all_of(table, table + 768, [](uint8_t v) { return v == 0; }));
  EXPECT_EQ(DacNow(m), std::vector<uint8_t>(768, 0));
}

TEST(FadePalette, BlackTableStillTakes64Ticks) {
  TestMachine m("10000 end\n");
  uint8_t table[768] = {};
  m.Run([&] { FadePalette(table); });
  const auto loads = m.Events("palette");
  ASSERT_EQ(loads.size(), 64u);
  EXPECT_NEAR(loads.back().ms - loads.front().ms, 63 * kTickMs, 0.01);
  for (const auto& load : loads) EXPECT_EQ(load.event, PaletteLine(table));
}

// The fade of the splash spends the program-wide Palette2: the fixture puts
// it back whatever the test's verdict, since later tests expect the copy.
class FadeOfPalette2 : public testing::Test {
 protected:
  testing_support::Palette2Keeper keeper_;
};

TEST_F(FadeOfPalette2, SpendsPalette2AndLeavesPalette1) {
  TestMachine m("10000 end\n");
  const std::vector<uint8_t> game(Palette1, Palette1 + 768);
  m.Run([] { FadePalette(Palette2); });
  EXPECT_EQ(std::vector<uint8_t>(Palette2, Palette2 + 768),
            std::vector<uint8_t>(768, 0));
  EXPECT_EQ(std::vector<uint8_t>(Palette1, Palette1 + 768), game);
}

}  // namespace
