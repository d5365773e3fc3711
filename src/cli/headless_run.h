// A replay without a window: virtual time, trace, snapshots and WAV.
#pragma once

#include "cli/command_line.h"
#include "machine/replay/replay_script.h"

namespace cli {

// Replays `script` headless as `cl` asks (its outputs already checked by
// CheckOutputFiles) and returns the exit status: the game's, or
// kExitOutputFailed when an output could not be written (each failure is
// reported on standard error by name and reason).
int RunHeadless(const CommandLine& cl, const pc::ReplayScript& script);

}  // namespace cli
