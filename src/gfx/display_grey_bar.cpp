// DisplayGreyBar (module GREYBAR): the three gaps between the pads. With
// the four unlit pads drawn after it, this covers the prompt strip.
#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"
#include "gfx/screen_layout.h"
#include "gfx/tiles.h"
#include "gfx/widgets.h"

void DisplayGreyBar() {
  // The tile stores 36 rows; the gaps are filled over the prompt strip's
  // 35.
  for (int column : layout::kGapColumns) {
    gfx::DrawPairTile(ReadGreyBarLine, GreyBar, column,
                      layout::kPromptStrip.top, layout::kPromptStrip.height);
  }
}
