// DisplayScore (module F-SCORE): a player's points followed by two fixed
// zeros, so one point reads 100. Only the places the score has are drawn:
// a score only grows during a game, and the game screen starts with a clean
// field, so the places to the left of the leading digit show the picture.
#include <cstdlib>

#include "gfx/digit_tiles.h"
#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"
#include "gfx/widgets.h"

// The digit split of the last place drawn, kept program-wide as the DOS
// program kept it.
div_t Yeah;

namespace {

constexpr int kRows = 7;
// Ten-thousands down to units, 8 columns apart; then the two fixed zeros.
constexpr int kPlaceColumn[5] = {209, 217, 225, 233, 241};
constexpr int kPlaceDivisor[5] = {10000, 1000, 100, 10, 1};
constexpr int kZeroColumns[2] = {249, 257};

void DrawDigit(int digit, int column, int top) {
  gfx::DrawPairTile(ReadScoreLine, *gfx::ScoreDigit(digit), column, top,
                    kRows);
}

}  // namespace

void DisplayScore(unsigned Score, int Player) {
  if (Score > 32767 || (Player != 1 && Player != 2)) return;
  const int top = Player == 1 ? 114 : 144;
  int remaining = static_cast<int>(Score);
  int place = 0;
  while (place < 4 && remaining < kPlaceDivisor[place]) ++place;
  for (; place < 4; ++place) {
    Yeah = div(remaining, kPlaceDivisor[place]);
    DrawDigit(Yeah.quot, kPlaceColumn[place], top);
    remaining -= Yeah.quot * kPlaceDivisor[place];
  }
  DrawDigit(remaining, kPlaceColumn[4], top);
  for (int column : kZeroColumns) DrawDigit(0, column, top);
}
