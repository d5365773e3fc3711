#include "machine/window/picture_layout.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using pc::window::LayoutPicture;
using pc::window::PictureLayout;
using pc::window::ScaleMode;
using pc::window::WindowPointToDriver;

TEST(LayoutPicture, SmoothScalingFillsTheLargest4By3Box) {
  struct Case {
    int window_w, window_h, source_w, source_h;
    int x, y, w, h, prescale_w, prescale_h;
  } cases[] = {
      // 320x240 logical at 3x: 960x720; nearest step to 960x600.
      {960, 720, 320, 200, 0, 0, 960, 720, 960, 600},
      // Wide window: pillarboxed.
      {1920, 1080, 320, 200, 240, 0, 1440, 1080, 1280, 1000},
      // Tall window: letterboxed.
      {800, 1000, 320, 200, 0, 200, 800, 600, 640, 600},
      // Smaller than the source: no nearest step at all.
      {320, 240, 640, 400, 0, 0, 320, 240, 640, 400},
      // The text screen in the same window as the first case.
      {960, 720, 640, 400, 0, 0, 960, 720, 640, 400},
  };
  for (const Case& c : cases) {
    const PictureLayout l = LayoutPicture(c.window_w, c.window_h, c.source_w,
                                          c.source_h, ScaleMode::kSharp);
    EXPECT_EQ(l.dest.x, c.x) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(l.dest.y, c.y) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(l.dest.w, c.w) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(l.dest.h, c.h) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(l.prescale_w, c.prescale_w) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(l.prescale_h, c.prescale_h) << c.window_w << "x" << c.window_h;
  }
}

TEST(LayoutPicture, IntegerScalingKeeps4By3AtEveryWindowSize) {
  struct Case {
    int window_w, window_h;
    int w, h;
  } cases[] = {
      // No pair of whole multiples within 2% of 4:3 fits: the 4:3 picture
      // at a whole multiple of 320x240, black bars around.
      {960, 720, 960, 720},
      {1280, 1024, 1280, 960},
      {1920, 1080, 1280, 960},
      {1000, 700, 640, 480},
      {640, 480, 640, 480},
      {300, 150, 320, 240},  // smaller than the picture: 1x, cropped
      // 5x6 keeps 4:3 exactly; 6x7 is 2.9% off, so 2000x1500 stays 5x6.
      {1600, 1200, 1600, 1200},
      {2000, 1500, 1600, 1200},
      {2560, 1600, 1600, 1200},
  };
  for (const Case& c : cases) {
    for (const auto& [source_w, source_h] :
         {std::pair{320, 200}, std::pair{640, 400}}) {
      // The text screen takes the same box as the graphics.
      const PictureLayout l = LayoutPicture(c.window_w, c.window_h, source_w,
                                            source_h, ScaleMode::kInteger);
      EXPECT_EQ(l.dest.w, c.w) << c.window_w << "x" << c.window_h;
      EXPECT_EQ(l.dest.h, c.h) << c.window_w << "x" << c.window_h;
      EXPECT_EQ(l.dest.x, (c.window_w - c.w) / 2);
      EXPECT_EQ(l.dest.y, (c.window_h - c.h) / 2);
      EXPECT_NEAR(l.dest.w * 3.0 / (l.dest.h * 4.0), 1.0, 0.02);
      EXPECT_EQ(l.prescale_w, l.dest.w);
      EXPECT_EQ(l.prescale_h, l.dest.h);
    }
  }
}

TEST(LayoutPicture, NearestScalesStraightToThe4By3Box) {
  const PictureLayout l =
      LayoutPicture(1920, 1080, 320, 200, ScaleMode::kNearest);
  EXPECT_EQ(l.dest.x, 240);
  EXPECT_EQ(l.dest.w, 1440);
  EXPECT_EQ(l.dest.h, 1080);
  EXPECT_EQ(l.prescale_w, 1440);
  EXPECT_EQ(l.prescale_h, 1080);
}

TEST(ScaleModeName, RoundTripsAndRefusesOthers) {
  for (ScaleMode m :
       {ScaleMode::kSharp, ScaleMode::kInteger, ScaleMode::kNearest}) {
    ScaleMode parsed = ScaleMode::kSharp;
    EXPECT_TRUE(
        pc::window::ParseScaleMode(pc::window::ScaleModeName(m), parsed));
    EXPECT_EQ(parsed, m);
  }
  ScaleMode parsed = ScaleMode::kNearest;
  EXPECT_FALSE(pc::window::ParseScaleMode("Integer", parsed));
  EXPECT_FALSE(pc::window::ParseScaleMode("", parsed));
  EXPECT_EQ(parsed, ScaleMode::kNearest);
}

TEST(WindowPointToDriver, MapsThroughTheScalingAndClamps) {
  struct Case {
    int window_w, window_h;
    bool integer;
    int px, py;
    int x, y;
  } cases[] = {
      // 960x720 smooth: 3 window pixels a column, 3.6 a row.
      {960, 720, false, 0, 0, 0, 0},
      {960, 720, false, 959, 719, 638, 199},
      {960, 720, false, 480, 360, 320, 100},
      {960, 720, false, 5, 7, 2, 1},
      // Pillarbox of 240 pixels on each side at 1920x1080.
      {1920, 1080, false, 100, 500, 0, 92},
      {1920, 1080, false, 1800, 500, 638, 92},
      {1920, 1080, false, 240 + 1440 / 2, 1079, 320, 199},
      // Integer in 1000x900: picture 960x720 at (20, 90), 3.6 rows a line.
      {1000, 900, true, 20, 90, 0, 0},
      {1000, 900, true, 22, 93, 0, 0},
      {1000, 900, true, 23, 94, 2, 1},
      {1000, 900, true, 979, 809, 638, 199},
      {1000, 900, true, 0, 899, 0, 199},
  };
  for (const Case& c : cases) {
    const PictureLayout l =
        LayoutPicture(c.window_w, c.window_h, 320, 200,
                      c.integer ? ScaleMode::kInteger : ScaleMode::kSharp);
    int x = -1;
    int y = -1;
    WindowPointToDriver(l, c.px, c.py, x, y);
    EXPECT_EQ(x, c.x) << c.window_w << "x" << c.window_h << " at " << c.px
                      << "," << c.py;
    EXPECT_EQ(y, c.y) << c.window_w << "x" << c.window_h << " at " << c.px
                      << "," << c.py;
  }
}

}  // namespace
