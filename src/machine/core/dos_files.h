// The DOS files of the current folder.
//
// Reading never blocks and never goes past the data really read: anything
// but a regular file (a folder, a FIFO, a socket, a device) is recognised
// before it is opened for reading and reads as unreadable.
//
// Writing goes through the host's atomic write (host_files/atomic_write.h),
// under its rules for links, owners and modes; each file the game writes
// is noted in the trace as "write NAME BYTES".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/host_files/atomic_write.h"

namespace pc {

enum class FileRead {
  kOk,          // the file was read (possibly shorter than asked)
  kMissing,     // no such file
  kUnreadable,  // the file exists but could not be opened or read whole,
                // or it is not a regular file
};

// Reads at most `max_bytes` bytes of `name` into `out` (resized to what
// was really read). A replacement staged for `name` and not yet written
// is what is read. A file that is shorter than it said when opened (it
// shrank during the read) is unreadable.
FileRead ReadFileBytes(const char* name, size_t max_bytes,
                       std::vector<uint8_t>& out);

// Reads `name` as ReadFileBytes does, as the first step of an update: a
// read, a change and a write back (StageFileReplacement) before the
// program next waits. First takes the update lock of the folder where
// the file's replacement lands (at the end of its chain of links), held
// until the staged replacements are written (CommitStagedFiles). Another
// game that updates a file of the same folder meanwhile waits for it, so
// that no read, change and write of one game falls between another's.
// The wait is bounded: a game that keeps the lock 10 seconds is told
// about on standard error, and the update goes on without it. A file
// that may not be replaced is read without a lock (nothing will be
// written). A replacement staged for `name` before the lock was taken is
// kept only when the file is still the one it was staged over.
FileRead ReadFileBytesForUpdate(const char* name, size_t max_bytes,
                                std::vector<uint8_t>& out);

// Writes "glinter: NAME: TEXT" to standard error: what the program tells
// the player about one of its files. Not noted in the trace.
void TellAboutFile(const char* name, const char* text);

// True when `name` exists (whatever its permissions and kind).
bool FileExists(const char* name);

// The game's own files (settings, tables): replaces `name` now (noted in
// the trace when it was written), and on
// failure writes "glinter: could not save NAME: REASON" to standard error,
// once per file for the whole run. The game goes on either way.
bool SaveGameFile(const char* name, const uint8_t* data, size_t size);

// Stages a replacement of `name` in memory: later reads of `name` see
// these bytes, and a later staging of the same name takes their place.
// Staged files are written (as SaveGameFile does) by CommitStagedFiles,
// which the machine calls when the program next waits for input or the
// clock and before it ends. So a routine that rewrites a file twice
// before it waits (the name entry, then the sort) lands in one
// replacement. Returns false, and reports as SaveGameFile does, when the
// file may not be replaced at all; nothing is staged then.
bool StageFileReplacement(const char* name, const uint8_t* data, size_t size);

// Writes every staged replacement, in the order first staged, forgets
// them, and releases the update locks (ReadFileBytesForUpdate). A
// replacement staged without its folder's lock (a missing table created
// with the defaults) is written under the lock, and dropped when another
// game has made or replaced the file since: that game's file is kept.
// Cheap when nothing is staged or locked. Called by the machine.
void CommitStagedFiles();

// Appends `text` to `name` (the printer file), creating it when missing.
// Never through a dangling link, never into anything but a regular file;
// a failure is reported as SaveGameFile does.
void AppendToFile(const char* name, const char* text);

// ---- test seam ----
// The points of an update at which a test may hold the process (the hook
// returns when it is to go on), to run another game in between.
enum class UpdateStep {
  kWaitingForLock,  // another process holds the folder's lock
  kLocked,          // the lock is taken, the file not yet read
  kStaged,          // a replacement is staged, not yet written
  kReleased,        // the staged files are written, the lock given back
};
using UpdateStepHook = void (*)(UpdateStep step);
void SetUpdateStepHookForTesting(UpdateStepHook hook);
// How long an update waits for another process's lock (10 s unless set).
void SetUpdateLockWaitForTesting(int ms);

}  // namespace pc
