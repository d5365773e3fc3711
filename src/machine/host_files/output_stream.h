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

// Writes `text` to the process's standard output and flushes it. A write
// that fails (a pipe whose reader has gone, a terminal hung up, a full
// disk) is remembered: StandardOutputError() gives the errno of the first
// one, 0 while none failed. The program reports it as it ends.
void WriteStandardOutput(const char* text);
int StandardOutputError();

}  // namespace pc
