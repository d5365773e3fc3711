#include "program/game_pad_targets.h"

#include "gfx/screen_layout.h"
#include "gfx/tiles.h"

std::vector<pc::web::TapTarget> GamePadTargets() {
  // The dark tiles, blue to green, and the keys of the main row that key
  // them. A raw tile is 41 bytes a row, as the pad is drawn.
  const ImageData* const dark[4] = {&BlueOff, &RedOff, &YellowOff, &GreenOff};
  const char* const keys[4] = {"Digit1", "Digit2", "Digit3", "Digit4"};
  std::vector<pc::web::TapTarget> targets;
  for (int i = 0; i < 4; ++i) {
    targets.push_back({layout::kPadColumns[i], layout::kGamePadTop,
                       layout::kPadSide, layout::kPadSide, dark[i]->bytes,
                       keys[i]});
  }
  return targets;
}
