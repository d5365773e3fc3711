// The logo shine over the company splash.
#include "gfx/shine.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/screen_layout.h"
#include "gfx/screen_pictures.h"
#include "machine/core/machine_facts.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "screens_test_util.h"
#include "support/ticks.h"

namespace {

using screens_test::Picture;
using screens_test::RecordingMachine;
using testing_support::TempFolder;
using testing_support::TestMachine;

using testing_support::kTickMs;
constexpr uint8_t kWhite = 255;

class Shine : public ::testing::Test {
 protected:
  // Draws the splash, keeps it, and runs the shine over it.
  void SetUp() override {
    m_.Run([&] {
      init();
      screens_test::LoadPictures(folder_);
      DisplayPictureIn(VelScreen, layout::kSplashBand);
    });
    splash_ = screens_test::CurrentFrame(m_);
    start_ms_ = m_.NowMs();
    ASSERT_EQ(m_.Run([] { VelmoraShine(); }), TestMachine::Ended::kReturned);
  }

  TempFolder folder_;
  RecordingMachine m_{"600000 end\n"};
  Picture splash_;
  double start_ms_ = 0;
};

TEST_F(Shine, LeavesTheSplashAsItWas) {
  EXPECT_EQ(screens_test::CurrentFrame(m_), splash_);
}

// 2 passes x 36 frames with 34 waits each: 68 ticks, the first wait ending
// at the first tick edge.
TEST_F(Shine, TakesSixtyEightTicks) {
  const double took = m_.NowMs() - start_ms_;
  EXPECT_GT(took, 67 * kTickMs);
  EXPECT_LE(took, 68 * kTickMs + 0.001);
}

// Each twinkle ends by putting the splash back, so the plain splash shows
// at the wait before each twinkle: but not before the 2nd and the 8th,
// whose first frames (S_Shine2 after C_Shine1, A_Shine2 after the second
// E_Shine1) follow at once.
TEST_F(Shine, NoTickBetweenTheTwinklesThatFollowAtOnce) {
  std::vector<size_t> plain;
  const auto& seen = m_.pictures();
  for (size_t k = 0; k < seen.size(); ++k) {
    if (seen[k] == splash_) plain.push_back(k);
  }
  // 68 waits, each showing a picture different from the one before.
  EXPECT_EQ(seen.size(), 68u);
  // Waits a twinkle begins with: 4, or 3 for the 2nd and 8th.
  EXPECT_EQ(plain, (std::vector<size_t>{0, 7, 11, 15, 19, 23, 30,  //
                                        34, 41, 45, 49, 53, 57, 64}));
}

// The large sparkle of the first spot (columns 7..13, rows 84..89): a
// white cross with a 3x3 core whose top tip shows and bottom tip does not.
TEST_F(Shine, LargeSparkleShowsItsTopTipOnly) {
  constexpr int kLeft = 7, kTop = 84, kCentreX = kLeft + 3;
  auto white_at = [](const Picture& p, int x, int y) {
    return p[static_cast<size_t>(y * pc::kScreenWidth + x)] == kWhite;
  };
  auto is_large_sparkle = [&](const Picture& p) {
    for (int dy = 0; dy < 6; ++dy) {
      for (int dx = 0; dx < 7; ++dx) {
        const int x = kLeft + dx, y = kTop + dy;
        const bool arm =
            dx == 3 || dy == 3 || (dx >= 2 && dx <= 4 && dy >= 2 && dy <= 4);
        const auto at = static_cast<size_t>(y * pc::kScreenWidth + x);
        if (arm ? p[at] != kWhite : p[at] != splash_[at]) return false;
      }
    }
    return true;
  };
  int found = 0;
  for (const Picture& p : m_.pictures()) {
    if (!is_large_sparkle(p)) continue;
    ++found;
    EXPECT_TRUE(white_at(p, kCentreX, kTop));
    // The bottom tip would be at row 90: the splash shows there.
    const int below = (kTop + 6) * pc::kScreenWidth + kCentreX;
    EXPECT_EQ(p[below], splash_[below]);
    EXPECT_NE(p[below], kWhite);
  }
  EXPECT_EQ(found, 2);  // once a pass
}

}  // namespace
