// The game screen's four pads as tap targets for the browser's touch play:
// each answers its colour key (1 to 4) while it stands dark on the game
// screen, as it does whenever the game waits for a colour.
#pragma once

#include <vector>

#include "machine/web/touch_input.h"

std::vector<pc::web::TapTarget> GamePadTargets();
