// The DOS files of the current folder.
//
// Reading never blocks and never goes past the data really read: anything
// but a regular file (a folder, a FIFO, a socket, a device) is recognised
// before it is opened for reading and reads as unreadable.
//
// Writing replaces a file atomically: a temporary file is created
// exclusively beside the file (never through a link), written, flushed,
// renamed over the file, and the folder is flushed, so that a crash or a
// power cut leaves the old file or the new one, never a torn one. A file
// is replaced only when the user of the process may read it and may write
// it, and only when the new file keeps its owner, group and mode; a link
// stays a link and its target is replaced in the target's own folder.
// Root, who may write anything, leaves alone a file that has no write
// permission for anyone, as a read-only file is meant to be left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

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

// True when `name` exists (whatever its permissions and kind).
bool FileExists(const char* name);

// Replaces `name` with `size` bytes of `data`, atomically, now. Returns
// false, leaving any old file untouched, when the file may not be
// replaced or the write fails; errno then tells why. Silent: the caller
// reports. Reported in the trace as "write NAME BYTES".
bool ReplaceFileAtomically(const char* name, const uint8_t* data,
                           size_t size);

// Creates `name` with `size` bytes of `data`, whole or not at all, only
// when nothing has that name yet (not even a link). Returns false, with
// errno, otherwise. For new files such as screenshots.
bool CreateFileAtomically(const char* name, const uint8_t* data,
                          size_t size);

// Why a replacement was refused or failed: an errno value, and a text
// for the cases errno has no words for (null: strerror's).
struct FileError {
  int code = 0;
  const char* what = nullptr;
};
std::string DescribeFileError(const FileError& error);

// As ReplaceFileAtomically, with the reason in `error`.
bool ReplaceFile(const char* name, const uint8_t* data, size_t size,
                 FileError& error);

// The game's own files (settings, tables): replaces `name` now, and on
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

// Writes every staged replacement, in the order first staged, and forgets
// them. Cheap when nothing is staged. Called by the machine.
void CommitStagedFiles();

// Appends `text` to `name` (the printer file), creating it when missing.
// Never through a dangling link, never into anything but a regular file;
// a failure is reported as SaveGameFile does.
void AppendToFile(const char* name, const char* text);

// Removes, from the current folder and from the folders that the links
// among `names` point into, the temporary files that a killed replacement
// left behind: only names of the form this file layer makes (and
// "NAME.tmpPID", the form earlier versions made beside one of `names`),
// only regular files of this user, and only when the process that made
// them is gone.
// Called once at start-up.
void RemoveStrayTemporaries(std::initializer_list<const char*> names);

// ---- test seam ----
// The points of a replacement at which a test may stop the process (or
// make the step fail). The hook returns 0 to go on or an errno value with
// which the step then fails. Null (the default) means no hook.
enum class ReplaceStep {
  kTemporaryCreated,
  kAfterWriteCall,  // after each write() into the temporary file
  kBeforeRename,    // written and flushed, not yet renamed
  kAfterRename,
  kAfterFolderSync,
};
using ReplaceStepHook = int (*)(ReplaceStep step);
void SetReplaceStepHookForTesting(ReplaceStepHook hook);

}  // namespace pc
