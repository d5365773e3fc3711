// The tray the four pads stand in, on the title and the game screen.
#pragma once

#include "canvas.h"

namespace art {

// A sunken black tray around the pads whose top row is `pad_top`, with
// the grey bar in each gap between two pads (its exact pixels, so that
// the game's bar can restore the gaps).
void PadTray(Canvas& c, int pad_top);

// The pad columns and the gaps between them.
constexpr int kPadLeft[4] = {49, 108, 168, 229};
constexpr int kGapLeft[3] = {89, 149, 209};

}  // namespace art
