// The prompt strip across the middle of the pads (rows 52..86, columns
// 66..253), which the player prompts, the quit prompt and the game-over
// picture take. It is taken off again by DisplayGreyBar and the four dark
// pads.
#pragma once

#include "platform/image.h"

// Draws a 188 x 35 picture over the strip.
void DisplayPrompt(ImageData picture);
