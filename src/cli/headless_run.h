// A replay without a window: virtual time, trace, snapshots and WAV. The
// native command line's --headless and the browser's replay both run it.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "machine/headless/headless_backend.h"
#include "machine/replay/replay_script.h"

namespace cli {

// What a headless run writes besides the game's own files; an empty path
// writes nothing.
struct HeadlessOutputs {
  std::string trace_path;
  std::string wav_path;
  std::vector<pc::SnapshotRequest> snapshots;
};

// Replays `script` headless, with no FM card when the script or `no_fm`
// says so, writing `outputs` (natively already checked by
// CheckOutputFiles), and returns the exit status: the game's,
// kExitRefused when the trace cannot be opened, or kExitOutputFailed when
// an output could not be written (each failure is reported on standard
// error by name and reason).
int RunHeadlessReplay(const pc::ReplayScript& script,
                      const HeadlessOutputs& outputs, bool no_fm);

// RunHeadlessReplay with the outputs and --no-fm of the command line `cl`.
int RunHeadless(const CommandLine& cl, const pc::ReplayScript& script);

}  // namespace cli
