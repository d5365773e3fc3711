// The tray the four pads stand in, on the title and the game screen.
#pragma once

#include "canvas.h"

namespace art {

// A sunken black tray around the pads whose top row is `pad_top`, with
// the grey bar in each gap between two pads (its exact pixels, so that
// the game's bar can restore the gaps).
void PadTray(Canvas& c, int pad_top);

}  // namespace art
