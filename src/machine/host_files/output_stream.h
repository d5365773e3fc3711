// The output streams of a run (a trace, a WAV, a snapshot): files of the
// host that the player named on the command line, written as the run goes.
// They are the port's own files, never the game's: nothing written here
// appears in the game's trace.
#pragma once

#include <cstdio>
#include <string>

namespace pc {

// Opens `path` for writing from its start: created when missing, emptied
// when it exists (a FIFO or a device is written to as it is, so that
// /dev/stdout works). Null, with errno set, when it cannot be opened. The
// caller closes it with std::fclose and checks that close.
FILE* OpenOutputStream(const std::string& path);

}  // namespace pc
