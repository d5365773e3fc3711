// Resource pictures drawn at their places on the screen (screen_layout.h):
// the 240x120 panel, the prompt strip, and any other box.
#pragma once

#include "gfx/pcx.h"
#include "gfx/screen_layout.h"
#include "platform/image.h"

// Draws the PCX run-length picture over `box`, row by row from its top:
// the box's width is the picture's. Returns when it is drawn.
inline void DisplayPictureIn(ImageData picture, const layout::PixelBox& box) {
  DisplayPCX2(picture, box.top, box.end_row(), box.left, box.width);
}

// Draws a 240x120 picture (the title, a menu, options or game screen, a
// listing or an instruction page) over the panel in the middle of the
// screen. Called by the intro, the menu, the options screen, the pager and
// the game.
inline void DisplayPanel(ImageData picture) {
  DisplayPictureIn(picture, layout::kPanel);
}

// Draws a 188x35 picture over the prompt strip across the pads: the game
// puts its player prompts, the quit prompt and game over there, and the
// name entry its picture. The game takes a prompt off again with
// DisplayGreyBar and the four dark pads.
inline void DisplayPrompt(ImageData picture) {
  DisplayPictureIn(picture, layout::kPromptStrip);
}
