// DisplayScore (module F-SCORE): a player's points followed by two fixed
// zeros, so one point reads 100. Only the places the score has are drawn:
// a score only grows during a game, and the game screen starts with a clean
// field, so the places to the left of the leading digit show the picture.
#include <cstdlib>

#include "gfx/digit_tiles.h"
#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"
#include "gfx/screen_layout.h"
#include "gfx/widgets.h"

// The digit split of the last place drawn, kept program-wide as the DOS
// program kept it.
div_t Yeah;

namespace {

constexpr int kPlaceDivisor[5] = {10000, 1000, 100, 10, 1};

// Place 0..4 is ten-thousands down to units; 5 and 6 are the fixed zeros.
constexpr int PlaceColumn(int place) {
  return layout::kScoreFirstLeft + place * layout::kScorePitch;
}

void DrawDigit(int digit, int column, int top) {
  gfx::DrawPairTile(ReadScoreLine, *gfx::ScoreDigit(digit), column, top,
                    layout::kScoreDigitSide);
}

}  // namespace

void DisplayScore(unsigned Score, int Player) {
  if (Score > 32767 || (Player != 1 && Player != 2)) return;
  const int top = layout::kScoreTops[Player - 1];
  int remaining = static_cast<int>(Score);
  int place = 0;
  while (place < 4 && remaining < kPlaceDivisor[place]) ++place;
  for (; place < 4; ++place) {
    Yeah = div(remaining, kPlaceDivisor[place]);
    DrawDigit(Yeah.quot, PlaceColumn(place), top);
    remaining -= Yeah.quot * kPlaceDivisor[place];
  }
  DrawDigit(remaining, PlaceColumn(4), top);
  DrawDigit(0, PlaceColumn(5), top);
  DrawDigit(0, PlaceColumn(6), top);
}
