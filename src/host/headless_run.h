// A replay without a window: virtual time, trace, snapshots and WAV.
#pragma once

#include "host/command_line.h"
#include "machine/headless/replay_script.h"

namespace host {

// Replays `script` headless as `cl` asks (its outputs already checked by
// CheckOutputFiles) and returns the exit status: the game's, or
// kExitOutputFailed when an output could not be written (each failure is
// reported on standard error by name and reason).
int RunHeadless(const CommandLine& cl, const pc::ReplayScript& script);

}  // namespace host
