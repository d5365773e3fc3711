// Running the game on an installed machine, for every backend.
#pragma once

#include "machine/core/machine.h"

namespace program {

// Runs the game to its end on the installed `machine` and returns the
// exit status. A closed window or an ending signal ends it as the menu's
// Quit does (settings saved once loaded, text mode) with status 0; the
// end of a replay script ends it at once with status 0.
int RunGame(pc::Machine& machine);

}  // namespace program
