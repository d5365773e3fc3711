#include "game/prompt_area.h"

#include "gfx/pcx.h"

void DisplayPrompt(ImageData picture) {
  // First row 52, drawing stops before row 87, column 66, 188 wide.
  DisplayPCX2(picture, 52, 87, 66, 188);
}
