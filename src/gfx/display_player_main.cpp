// DisplayPlayerMain (module F-PLAYER): the two player plates, the one
// whose turn it is lit.
#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"
#include "gfx/screen_layout.h"
#include "gfx/tiles.h"
#include "gfx/widgets.h"

void DisplayPlayerMain(int PlayerMain) {
  if (PlayerMain != 1 && PlayerMain != 2) return;
  using namespace layout;
  gfx::DrawPairTile(ReadPlayerMainLine,
                    PlayerMain == 1 ? PlayerOneOn : PlayerOneOff,
                    kPlayerPlateLeft, kPlayerPlateTops[0], kPlayerPlateRows);
  gfx::DrawPairTile(ReadPlayerMainLine,
                    PlayerMain == 2 ? PlayerTwoOn : PlayerTwoOff,
                    kPlayerPlateLeft, kPlayerPlateTops[1], kPlayerPlateRows);
}
