// The process's standard streams: kept open from the start, so that no
// file the program opens ever takes their numbers, and checked at the end,
// so that an output that closed under the program (a pipe whose reader
// went away, a terminal hung up) is never lost without a word.
#pragma once

namespace cli {

// Opens /dev/null on standard input, output or error where the program was
// started with one of them closed: a file opened later would otherwise
// get its number, and a message meant for standard error would land in
// it. Call first thing.
void OpenMissingStandardStreams();

// Flushes standard output and standard error; returns `status`, or
// kExitOutputFailed in place of 0 when either could not be written.
// Standard output's failure is reported on standard error, by name and
// reason; standard error's can only show in the status.
int FinishStandardStreams(int status);

}  // namespace cli
