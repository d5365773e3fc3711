// DisplayPlayerMain (module F-PLAYER): the two player plates, the one
// whose turn it is lit.
#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"
#include "gfx/tiles.h"
#include "gfx/widgets.h"

void DisplayPlayerMain(int PlayerMain) {
  if (PlayerMain != 1 && PlayerMain != 2) return;
  constexpr int kLeft = 185;
  constexpr int kRows = 9;
  gfx::DrawPairTile(ReadPlayerMainLine,
                    PlayerMain == 1 ? PlayerOneOn : PlayerOneOff, kLeft, 99,
                    kRows);
  gfx::DrawPairTile(ReadPlayerMainLine,
                    PlayerMain == 2 ? PlayerTwoOn : PlayerTwoOff, kLeft, 128,
                    kRows);
}
