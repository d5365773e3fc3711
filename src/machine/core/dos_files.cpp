/*
 * Reads the game's files, taking bytes staged in memory before those on disk, so the program sees
 * its own unwritten changes.
 */
#include "machine/core/dos_files.h"

#include <sys/stat.h>

#include <algorithm>

#include "machine/core/dos_files_internal.h"
#include "machine/host_files/bounded_read.h"
#include "machine/host_files/replace_target.h"

namespace pc {

FileRead ReadFileBytes(const char* name, size_t max_bytes,
                       std::vector<uint8_t>& out) {
  out.clear();
  if (const std::vector<uint8_t>* staged = files::StagedBytesFor(name)) {
    out.assign(staged->data(),
               staged->data() + std::min(max_bytes, staged->size()));
    return FileRead::kOk;
  }
  switch (ReadHostFile(name, max_bytes, out).status) {
    case HostRead::kOk:
      return FileRead::kOk;
    case HostRead::kMissing:
      return FileRead::kMissing;
    default:
      return FileRead::kUnreadable;
  }
}

FileRead ReadFileBytesForUpdate(const char* name, size_t max_bytes,
                                std::vector<uint8_t>& out) {
  files::ReplaceTarget target;
  FileError unused;
  if (files::FindReplaceTarget(name, target, unused)) {
    // The order matters: the staging is judged once the lock has been sought, and a stale one must
    // be gone before ReadFileBytes would return it.
    files::HoldUpdateLock(target.folder, name);
    files::ForgetStaleStaging(name);
  }
  return ReadFileBytes(name, max_bytes, out);
}

bool FileExists(const char* name) {
  // lstat does not follow links, so a dangling link counts as existing; any lstat failure gives
  // false.
  struct stat info {};
  return ::lstat(name, &info) == 0;
}

}  // namespace pc
