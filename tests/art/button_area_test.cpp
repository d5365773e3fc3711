// Every click area of the menu, options and instruction screens lies on a
// button painted in the picture, and every painted button has its area.
// A button is found by its rim, a colour the pictures use for nothing
// else.
#include <gtest/gtest.h>

#include <vector>

#include "dat_pictures.h"
#include "gfx/hit_areas.h"
#include "gfx/tiles/palette_ramps.h"

namespace art_test {
namespace {

struct Box {
  int x1, y1, x2, y2;
};

// The rim rectangle around the pixel (x, y), searching out along the row
// and the column; false when no rim closes it in.
bool RimAround(const Picture& p, int x, int y, Box& rim) {
  auto is_rim = [&](int px, int py) { return p.At(px, py) == pal::kButtonRim; };
  int x1 = x, x2 = x, y1 = y, y2 = y;
  while (p.Contains(x1, y) && !is_rim(x1, y)) --x1;
  while (p.Contains(x2, y) && !is_rim(x2, y)) ++x2;
  while (p.Contains(x, y1) && !is_rim(x, y1)) --y1;
  while (p.Contains(x, y2) && !is_rim(x, y2)) ++y2;
  if (!p.Contains(x1, y) || !p.Contains(x2, y) || !p.Contains(x, y1) ||
      !p.Contains(x, y2))
    return false;
  rim = {x1, y1, x2, y2};
  // A button's rim runs all the way round.
  for (int px = x1; px <= x2; ++px)
    if (!is_rim(px, y1) || !is_rim(px, y2)) return false;
  for (int py = y1; py <= y2; ++py)
    if (!is_rim(x1, py) || !is_rim(x2, py)) return false;
  return true;
}

struct Screen {
  const char* picture;
  std::vector<HitArea> areas;
};

TEST(Buttons, EveryAreaLiesOnItsButtonAndEveryButtonHasItsArea) {
  namespace ma = menu_areas;
  namespace oa = option_areas;
  namespace ia = instruction_areas;
  const std::vector<HitArea> kMiddle = {ia::kMiddleNext, ia::kMiddleBack,
                                        ia::kMiddleLeave};
  std::vector<Screen> screens = {
      {"Menu", {ma::kPlay, ma::kInstructions, ma::kHighScores, ma::kQuit}},
      {"Option",
       {oa::kOnePlayer, oa::kTwoPlayers, oa::kPace3, oa::kPace6, oa::kPace9,
        oa::kStart, oa::kExit, oa::kSpeaker, oa::kQuiet, oa::kFmVoice}},
      {"Instruct1", {ia::kFirstNext, ia::kFirstLeave}},
      {"Instruct15", {ia::kLastBack, ia::kLastLeave}},
  };
  static const char* kMiddlePages[13] = {
      "Instruct2",  "Instruct3",  "Instruct4", "Instruct5",  "Instruct6",
      "Instruct7",  "Instruct8",  "Instruct9", "Instruct10", "Instruct11",
      "Instruct12", "Instruct13", "Instruct14"};
  for (const char* page : kMiddlePages) screens.push_back({page, kMiddle});

  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.picture);
    const Picture p = Decoded(screen.picture);
    std::vector<Box> rims;
    for (const HitArea& a : screen.areas) {
      // The area in pixels: mouse X is twice the column.
      const Box area{(a.x1 + 1) / 2, a.y1, a.x2 / 2, a.y2};
      SCOPED_TRACE(testing::Message()
                   << "area columns " << area.x1 << ".." << area.x2 << " rows "
                   << area.y1 << ".." << area.y2);
      Box rim;
      ASSERT_TRUE(
          RimAround(p, (area.x1 + area.x2) / 2, (area.y1 + area.y2) / 2, rim))
          << "no button under the area";
      // The whole area is on the button...
      EXPECT_LE(rim.x1, area.x1);
      EXPECT_LE(rim.y1, area.y1);
      EXPECT_GE(rim.x2, area.x2);
      EXPECT_GE(rim.y2, area.y2);
      // ...and the button reaches at most two pixels past it, its bevel.
      EXPECT_GE(rim.x1, area.x1 - 2);
      EXPECT_GE(rim.y1, area.y1 - 2);
      EXPECT_LE(rim.x2, area.x2 + 2);
      EXPECT_LE(rim.y2, area.y2 + 2);
      rims.push_back(rim);
    }
    // No rim pixel belongs to a button without an area.
    for (int y = p.g.top; y < p.g.top + p.g.rows; ++y)
      for (int x = p.g.left; x < p.g.left + p.g.width; ++x) {
        if (p.At(x, y) != pal::kButtonRim) continue;
        bool on_a_rim = false;
        for (const Box& r : rims)
          on_a_rim |= ((x == r.x1 || x == r.x2) && y >= r.y1 && y <= r.y2) ||
                      ((y == r.y1 || y == r.y2) && x >= r.x1 && x <= r.x2);
        EXPECT_TRUE(on_a_rim) << "a button at column " << x << " row " << y
                              << " has no click area";
        if (!on_a_rim) return;
      }
  }
}

}  // namespace
}  // namespace art_test
