// The game-screen widgets at pixel level: which tile lands where, and what
// stays untouched.
#include "gfx/widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gfx/pcx.h"
#include "gfx/screen_layout.h"
#include "gfx/tiles.h"
#include "screen_fixture.h"
#include "tile_reader.h"

namespace gfx_test {
namespace {

// One tile as it should appear on the frame, with `left` and `top` as the frame column and row of
// its first pixel. The order of the fields matters, since the tables below fill them by position.
struct Placed {
  const ImageData* tile;
  int width;
  int rows;
  int left;
  int top;
  int stored_rows = 0;  // when the tile stores more rows than are drawn
};

class Widgets : public Screen {
 protected:
  // The tile's pixels fill its rectangle exactly.
  void ExpectTile(const Placed& p) {
    // The tile is decoded at its full stored height even when fewer rows are drawn, or
    // ReadPairTile would report the rest as leftover bytes. With stored_rows at 0, a 9-row tile
    // gives max(9, 0) = 9.
    const TilePixels t =
        ReadPairTile(*p.tile, p.width, std::max(p.rows, p.stored_rows));
    for (int r = 0; r < p.rows; ++r) {
      // A failed ASSERT leaves this helper but not the calling test, so a misplaced tile is
      // reported once, at its first wrong row, and the tiles after it are still checked.
      ASSERT_EQ(Row(p.top + r, p.left, p.width),
                std::vector<uint8_t>(t.px.begin() + r * p.width,
                                     t.px.begin() + (r + 1) * p.width))
          << "row " << p.top + r << " from column " << p.left;
    }
  }

  // Checks that the frame holds these tiles and nothing else. The frame must have been all paper
  // before drawing, and the rectangles must not overlap, or their summed area would be too large.
  void ExpectOnly(const std::vector<Placed>& placed) {
    int area = 0;
    for (const Placed& p : placed) {
      ExpectTile(p);
      area += p.width * p.rows;
    }
    // A stray pixel outside the tiles lowers the paper count. For the three 9 by 9 round numerals
    // the area is 243, so 63757 paper pixels must remain.
    EXPECT_EQ(PaperCount(), 64000 - area);
  }

  // Player 1's score stands on row 114, any other player's on row 144.
  static Placed Score(const ImageData& digit, int column, int player) {
    return {&digit, 7, 7, column, player == 1 ? 114 : 144};
  }
  static Placed Run(const ImageData& digit, int column) {
    return {&digit, 12, 12, column, 137};
  }
};

TEST_F(Widgets, RoundPlayerAndStatusDrawTheirWholeSets) {
  struct Case {
    std::string name;
    std::function<void()> draw;
    std::vector<Placed> placed;
  };
  const Case cases[] = {
      {"round 1",
       [] { DisplayRound(1); },
       {{&RoundOneOn, 9, 9, 55, 109},
        {&RoundTwoOff, 9, 9, 55, 125},
        {&RoundThreeOff, 9, 9, 55, 141}}},
      {"round 2",
       [] { DisplayRound(2); },
       {{&RoundOneOff, 9, 9, 55, 109},
        {&RoundTwoOn, 9, 9, 55, 125},
        {&RoundThreeOff, 9, 9, 55, 141}}},
      {"round 3",
       [] { DisplayRound(3); },
       {{&RoundOneOff, 9, 9, 55, 109},
        {&RoundTwoOff, 9, 9, 55, 125},
        {&RoundThreeOn, 9, 9, 55, 141}}},
      {"player 1",
       [] { DisplayPlayerMain(1); },
       {{&PlayerOneOn, 46, 9, 185, 99}, {&PlayerTwoOff, 46, 9, 185, 128}}},
      {"player 2",
       [] { DisplayPlayerMain(2); },
       {{&PlayerOneOff, 46, 9, 185, 99}, {&PlayerTwoOn, 46, 9, 185, 128}}},
      {"pause", [] { DisplayStatus(1); }, {{&Pause, 26, 7, 106, 102}}},
      {"wait", [] { DisplayStatus(2); }, {{&Wait, 26, 7, 106, 102}}},
      {"ready", [] { DisplayStatus(3); }, {{&Ready, 26, 7, 106, 102}}},
      {"quit button",
       [] { DisplayQuitButton(); },
       {{&QuitButton, 39, 94, 236, 62}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one frame, so it goes back to paper each time. Otherwise a tile left by the
    // case before could pass for one that this case failed to draw.
    std::memset(frame_, kPaper, 64000);
    c.draw();
    ExpectOnly(c.placed);
  }
}

// There is no clearing between the calls, so each one has to redraw all three numerals. If it drew
// just the lit one, numerals 1 and 3 would stay lit from the earlier calls.
TEST_F(Widgets, RoundTwoReplacesAnyEarlierRound) {
  DisplayRound(1);
  DisplayRound(3);
  DisplayRound(2);
  ExpectOnly({{&RoundOneOff, 9, 9, 55, 109},
              {&RoundTwoOn, 9, 9, 55, 125},
              {&RoundThreeOff, 9, 9, 55, 141}});
}

// Each value lies just outside a range that is drawn elsewhere in these tests: rounds 1 to 3,
// players 1 and 2, statuses 1 to 3, scores up to 32767. Drawn pixels would pile up on the frame,
// so one count at the end covers all the calls.
TEST_F(Widgets, OutOfRangeArgumentsDrawNothing) {
  DisplayRound(0);
  DisplayRound(4);
  DisplayRound(-1);
  DisplayPlayerMain(0);
  DisplayPlayerMain(3);
  DisplayStatus(0);
  DisplayStatus(4);
  DisplayRun(-1);
  DisplayScore(5, 0);
  DisplayScore(5, 3);
  DisplayScore(32768, 1);
  EXPECT_EQ(PaperCount(), 64000);
}

TEST_F(Widgets, RunShowsTwoDigits) {
  struct Case {
    int run;
    const ImageData* tens;
    const ImageData* units;
  };
  // Numbers below 10 keep their leading zero: 9 shows as 0 at column 104 and 9 at column 119.
  // Between them the cases use all ten digit tiles.
  const Case cases[] = {{0, &RunZero, &RunZero},   {9, &RunZero, &RunNine},
                        {10, &RunOne, &RunZero},   {98, &RunNine, &RunEight},
                        {47, &RunFour, &RunSeven}, {63, &RunSix, &RunThree},
                        {25, &RunTwo, &RunFive}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    std::memset(frame_, kPaper, 64000);
    DisplayRun(c.run);
    ExpectOnly({Run(*c.tens, 104), Run(*c.units, 119)});
  }
}

// On a blank frame 105 draws just its units digit, 5, at column 119. The tens place at column 104
// stays as it was.
TEST_F(Widgets, RunOf100OrMoreLeavesTheTensPlace) {
  DisplayRun(105);
  ExpectOnly({Run(RunFive, 119)});
}

TEST_F(Widgets, ScoreDrawsFromTheLeadingPlaceDown) {
  struct Case {
    unsigned score;
    int player;
    std::vector<std::pair<const ImageData*, int>> digits;  // tile, column
  };
  // Places are 8 columns apart: units at 241, tens at 233, up to ten-thousands at 209. Two fixed
  // zeros follow at 249 and 257, so 57 reads as 5700. Leading zeros are not drawn, but inner ones
  // are, as in 10009, and a score of 0 still shows its units digit.
  const Case cases[] = {
      {0, 1, {{&ScoreZero, 241}, {&ScoreZero, 249}, {&ScoreZero, 257}}},
      {1, 1, {{&ScoreOne, 241}, {&ScoreZero, 249}, {&ScoreZero, 257}}},
      {105,
       2,
       {{&ScoreOne, 225},
        {&ScoreZero, 233},
        {&ScoreFive, 241},
        {&ScoreZero, 249},
        {&ScoreZero, 257}}},
      {57,
       2,
       {{&ScoreFive, 233},
        {&ScoreSeven, 241},
        {&ScoreZero, 249},
        {&ScoreZero, 257}}},
      {4682,
       1,
       {{&ScoreFour, 217},
        {&ScoreSix, 225},
        {&ScoreEight, 233},
        {&ScoreTwo, 241},
        {&ScoreZero, 249},
        {&ScoreZero, 257}}},
      {32767,
       2,
       {{&ScoreThree, 209},
        {&ScoreTwo, 217},
        {&ScoreSeven, 225},
        {&ScoreSix, 233},
        {&ScoreSeven, 241},
        {&ScoreZero, 249},
        {&ScoreZero, 257}}},
      {10009,
       1,
       {{&ScoreOne, 209},
        {&ScoreZero, 217},
        {&ScoreZero, 225},
        {&ScoreZero, 233},
        {&ScoreNine, 241},
        {&ScoreZero, 249},
        {&ScoreZero, 257}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    std::memset(frame_, kPaper, 64000);
    DisplayScore(c.score, c.player);
    std::vector<Placed> placed;
    for (const auto& [tile, column] : c.digits) {
      placed.push_back(Score(*tile, column, c.player));
    }
    ExpectOnly(placed);
  }
}

// The number grows from three places to four, so a new 1 appears at column 217 and the nines at
// 225, 233 and 241 must all turn to zeros. A routine that drew just the changed leading place
// would fail.
TEST_F(Widgets, ScoreOf1000RedrawsEveryPlaceOf999) {
  DisplayScore(999, 1);
  DisplayScore(1000, 1);
  ExpectOnly({Score(ScoreOne, 217, 1), Score(ScoreZero, 225, 1),
              Score(ScoreZero, 233, 1), Score(ScoreZero, 241, 1),
              Score(ScoreZero, 249, 1), Score(ScoreZero, 257, 1)});
}

TEST_F(Widgets, GreyBarAndUnlitPadsCoverThePromptStrip) {
  // Anything a prompt left across the pads: here the paper itself.
  using namespace layout;
  constexpr PixelBox strip = kPromptStrip;
  DisplayGreyBar();
  for (int column : kGapColumns) {
    // The bar tile stores 36 rows, while the strip's height decides how many are drawn; the last
    // field makes the decoder read them all.
    ExpectTile({&GreyBar, kGapWidth, strip.height, column, strip.top, 36});
    // The rows directly above and below the bar must still be paper, so a bar drawn one row too
    // high or too tall is caught.
    EXPECT_TRUE(Untouched(column, strip.top - 1, column + kGapWidth - 1,
                          strip.top - 1));
    EXPECT_TRUE(Untouched(column, strip.end_row(), column + kGapWidth - 1,
                          strip.end_row()));
  }
  const ImageData* dark[4] = {&BlueOff, &RedOff, &YellowOff, &GreenOff};
  for (int k = 0; k < 4; ++k) DisplayPCX(*dark[k], kPadColumns[k], kGamePadTop);
  // Counts the paper left inside the strip once the bars and the four dark pads are drawn. A pixel
  // that neither covers would let part of an old prompt show through, so the count has to be zero.
  int left_over = 0;
  for (int y = strip.top; y <= strip.bottom(); ++y) {
    for (int x = strip.left; x <= strip.right(); ++x) {
      left_over += At(x, y) == kPaper;
    }
  }
  EXPECT_EQ(left_over, 0);
}

}  // namespace
}  // namespace gfx_test
