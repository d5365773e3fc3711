// DisplayRound (module F-ROUNDS): the round numerals I, II and III down
// the left of the game screen, the current one lit.
#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"
#include "gfx/tiles.h"
#include "gfx/widgets.h"

void DisplayRound(int Round) {
  if (Round < 1 || Round > 3) return;
  constexpr int kLeft = 55;
  constexpr int kSide = 9;
  gfx::DrawPairTile(ReadRoundLine, Round == 1 ? RoundOneOn : RoundOneOff, kLeft,
                    109, kSide);
  gfx::DrawPairTile(ReadRoundLine, Round == 2 ? RoundTwoOn : RoundTwoOff, kLeft,
                    125, kSide);
  gfx::DrawPairTile(ReadRoundLine, Round == 3 ? RoundThreeOn : RoundThreeOff,
                    kLeft, 141, kSide);
}
