// The four pads, one per colour code: where each stands and which tiles
// show it lit and dark. The game lights them on the game screen; the intro
// plays its tune on them on the title screen.
#pragma once

#include "platform/image.h"
#include "sound/color_codes.h"

struct ColorPad {
  const ImageData* lit;
  const ImageData* dark;
  int column;  // left column of the 41x41 tile
};

// The pad of colour code Color (2..5), or nullptr for any other code.
// Called by the flashes to tell colours from other codes, and by the intro.
const ColorPad* FindColorPad(int Color);

// Draws the pad of Color lit or dark on the game screen; draws nothing for
// other codes. Called by the flashes and the quit prompt; returns at once.
void DisplayPadLit(int Color);
void DisplayPadDark(int Color);

// The four pads dark, blue to green: the game screen's rest state, drawn
// when the game starts and after a prompt is taken off the pads.
void DisplayDarkPads();
