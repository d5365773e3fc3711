// DisplayStatus (module F-STAT-D): PAUSE, WAIT or READY in the middle of
// the game screen.
#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"
#include "gfx/screen_layout.h"
#include "gfx/tiles.h"
#include "gfx/widgets.h"

void DisplayStatus(int Status) {
  const ImageData* word = nullptr;
  switch (Status) {
    case 1:
      word = &Pause;
      break;
    case 2:
      word = &Wait;
      break;
    case 3:
      word = &Ready;
      break;
    default:
      return;
  }
  gfx::DrawPairTile(ReadStatusLine, *word, layout::kStatus.left,
                    layout::kStatus.top, layout::kStatus.height);
}
