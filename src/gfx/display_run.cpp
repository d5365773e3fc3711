// DisplayRun (module F-D-RUN): the length of the sequence being played, as
// two digits with a leading zero.
#include <cstdlib>

#include "gfx/digit_tiles.h"
#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"
#include "gfx/screen_layout.h"
#include "gfx/widgets.h"

// The digit split of the last DisplayRun call, kept program-wide as the
// DOS program kept it.
div_t Huh;

void DisplayRun(int Run) {
  if (Run < 0) return;
  using namespace layout;
  Huh = div(Run, 10);
  // A run of 100 or more has no tens tile: that place keeps what it shows.
  if (const ImageData* tens = gfx::RunDigit(Huh.quot)) {
    gfx::DrawPairTile(ReadRunLine, *tens, kRunTensLeft, kRunTop, kRunSide);
  }
  gfx::DrawPairTile(ReadRunLine, *gfx::RunDigit(Huh.rem), kRunUnitsLeft,
                    kRunTop, kRunSide);
}
