// Writing a file of the host whole or not at all: the game's DOS files,
// the desktop's settings, recordings and screenshots all go through here,
// under one set of rules.
//
// A replacement is atomic: a temporary file is created exclusively beside
// the file (never through a link), written, flushed, renamed over the
// file, and the folder is flushed, so that a crash or a power cut leaves
// the old file or the new one, never a torn one. A file is replaced only
// when the user of the process may read it and may write it, and only
// when the new file keeps its owner, group, mode, ACL and other extended
// attributes (and takes on none the old one lacked). A link stays a link:
// its target is replaced in the target's own folder, and only links made
// by this user or by root are followed, every one of a chain. Root, who
// may write anything, leaves alone a file that has no write permission
// for anyone, as a read-only file is meant to be left. A file with a
// second hard link is left alone too: a new file would part the names.
//
// Nothing here reports to the game's trace: the DOS file layer notes the
// writes the game itself makes (dos_files.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace pc {

// Why a replacement was refused or failed: an errno value, and a text
// for the cases errno has no words for (null: strerror's).
struct FileError {
  int code = 0;
  const char* what = nullptr;
};
std::string DescribeFileError(const FileError& error);

// Replaces `name` with `size` bytes of `data`, atomically, now. Returns
// false, leaving any old file untouched, when the file may not be
// replaced or the write fails; `error` then tells why. Silent: the
// caller reports.
bool ReplaceFile(const char* name, const uint8_t* data, size_t size,
                 FileError& error);

// As ReplaceFile, with the reason in errno.
bool ReplaceFileAtomically(const char* name, const uint8_t* data, size_t size);

// True when `name` could be replaced now (ReplaceFile's checks, with
// nothing written); false with the reason otherwise.
bool MayReplaceFile(const char* name, FileError& error);

// Creates `name` with `size` bytes of `data`, whole or not at all, only
// when nothing has that name yet (not even a link). Returns false, with
// errno, otherwise. For new files such as screenshots.
bool CreateFileAtomically(const char* name, const uint8_t* data, size_t size);

// Removes, from the current folder and from the folders that the links
// among `names` point into, the temporary files that a killed replacement
// left behind: only names of the form this layer makes (and
// "NAME.tmpPID", the form earlier versions made beside one of `names`),
// only regular files of this user, and only when the process that made
// them is gone. Called once at start-up.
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
