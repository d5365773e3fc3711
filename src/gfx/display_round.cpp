// DisplayRound (module F-ROUNDS): the round numerals I, II and III down
// the left of the game screen, the current one lit.
#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"
#include "gfx/screen_layout.h"
#include "gfx/tiles.h"
#include "gfx/widgets.h"

void DisplayRound(int Round) {
  if (Round < 1 || Round > 3) return;
  using namespace layout;
  gfx::DrawPairTile(ReadRoundLine, Round == 1 ? RoundOneOn : RoundOneOff,
                    kRoundLeft, kRoundTops[0], kRoundSide);
  gfx::DrawPairTile(ReadRoundLine, Round == 2 ? RoundTwoOn : RoundTwoOff,
                    kRoundLeft, kRoundTops[1], kRoundSide);
  gfx::DrawPairTile(ReadRoundLine, Round == 3 ? RoundThreeOn : RoundThreeOff,
                    kRoundLeft, kRoundTops[2], kRoundSide);
}
