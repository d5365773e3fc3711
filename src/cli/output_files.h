// The files a run writes besides the game's own (--record, --trace, --wav,
// snapshots): checked before anything runs, reported when they fail.
#pragma once

#include <string>

#include "cli/command_line.h"

namespace cli {

// Checks that every output named on the command line can be written,
// without changing anything on disk: an existing file is opened for
// writing but not truncated; a missing one is created and removed again.
// A --record file is replaced by rename, so its folder must be writable
// too. On failure returns false with `error` set to one line naming the
// file and the reason.
bool CheckOutputFiles(const CommandLine& cl, std::string& error);

// Writes "glinter: cannot write PATH: REASON" to standard error; `error`
// is an errno value (0 when unknown).
void ReportOutputFailure(const std::string& path, int error);

}  // namespace cli
