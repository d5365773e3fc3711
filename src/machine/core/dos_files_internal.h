// What the pieces of the DOS file layer share: the staged bytes and the
// one-time failure report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/core/dos_files.h"

namespace pc::files {

// Takes the update lock of `folder` (dos_files.h), unless this process
// holds it already; waits for another process at most the bound, and
// tells about `name` when it gives up. Without the lock when the folder
// cannot be opened.
void HoldUpdateLock(const std::string& folder, const char* name);

// True when this process holds the update lock of `folder`.
bool HoldsUpdateLock(const std::string& folder);
bool HoldsAnyUpdateLock();

// Gives back every update lock this process holds.
void ReleaseUpdateLocks();

// Drops, before an update of `name` reads it, a replacement staged
// without the lock over a file that has changed since (dos_files.h).
void ForgetStaleStaging(const char* name);

// Runs the test hook (SetUpdateStepHookForTesting) at `step`.
void PassUpdateStep(UpdateStep step);

// The bytes staged for `name`, or null.
const std::vector<uint8_t>* StagedBytesFor(const char* name);

// Writes "glinter: could not save NAME: REASON" to standard error, the
// first time only for each name.
void ReportSaveFailure(const char* name, const FileError& error);

}  // namespace pc::files
