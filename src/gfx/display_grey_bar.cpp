// DisplayGreyBar (module GREYBAR): the three gaps between the pads. With
// the four unlit pads drawn after it, this covers the prompt strip.
#include <initializer_list>

#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"
#include "gfx/tiles.h"
#include "gfx/widgets.h"

void DisplayGreyBar() {
  // The tile stores 36 rows; the gap is 35 rows high.
  for (int column : {89, 149, 209}) {
    gfx::DrawPairTile(ReadGreyBarLine, GreyBar, column, 52, 35);
  }
}
