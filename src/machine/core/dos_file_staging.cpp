// The game's own files: saved now or staged until the program next waits,
// with a failure told once on standard error.
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "machine/core/dos_files.h"
#include "machine/core/dos_files_internal.h"
#include "machine/core/machine.h"
#include "machine/host_files/quoted_name.h"
#include "machine/host_files/replace_target.h"

namespace pc {

namespace files {

namespace {

// Which file a name held: a replacement makes a new one (a new inode,
// and a new change time should the inode number come round again).
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};

  bool operator==(const FileIdentity& o) const {
    return exists == o.exists &&
           (!exists || (device == o.device && inode == o.inode &&
                        changed.tv_sec == o.changed.tv_sec &&
                        changed.tv_nsec == o.changed.tv_nsec));
  }
};

FileIdentity IdentityOf(const ReplaceTarget& target) {
  FileIdentity id;
  id.exists = target.exists;
  if (target.exists) {
    id.device = target.info.st_dev;
    id.inode = target.info.st_ino;
    id.changed = target.info.st_ctim;
  }
  return id;
}

struct StagedFile {
  std::string name;
  std::vector<uint8_t> bytes;
  std::string folder;  // where its replacement lands
  FileIdentity seen;   // the file it was staged over
  bool under_lock;     // staged with its folder's update lock held
};

std::vector<StagedFile>& Staged() {
  static std::vector<StagedFile> staged;
  return staged;
}

}  // namespace

const std::vector<uint8_t>* StagedBytesFor(const char* name) {
  for (const StagedFile& file : Staged()) {
    if (file.name == name) return &file.bytes;
  }
  return nullptr;
}

void ReportSaveFailure(const char* name, const FileError& error) {
  static std::set<std::string> reported;
  if (!reported.insert(name).second) return;
  std::fprintf(stderr, "glinter: could not save %s: %s\n",
               QuotedName(name).c_str(), DescribeFileError(error).c_str());
}

}  // namespace files

void TellAboutFile(const char* name, const char* text) {
  std::fprintf(stderr, "glinter: %s: %s\n", QuotedName(name).c_str(), text);
}

bool SaveGameFile(const char* name, const uint8_t* data, size_t size) {
  FileError error;
  if (ReplaceFile(name, data, size, error)) {
    if (MachineInstalled()) TheMachine().NoteFileWritten(name, size);
    return true;
  }
  files::ReportSaveFailure(name, error);
  return false;
}

bool StageFileReplacement(const char* name, const uint8_t* data, size_t size) {
  files::ReplaceTarget target;
  FileError error;
  if (!files::FindReplaceTarget(name, target, error)) {
    files::ReportSaveFailure(name, error);
    return false;
  }
  std::vector<uint8_t> bytes(data, data + size);
  for (files::StagedFile& file : files::Staged()) {
    if (file.name == name) {
      file.bytes = std::move(bytes);
      files::PassUpdateStep(UpdateStep::kStaged);
      return true;
    }
  }
  files::Staged().push_back({name, std::move(bytes), target.folder,
                             files::IdentityOf(target),
                             files::HoldsUpdateLock(target.folder)});
  files::PassUpdateStep(UpdateStep::kStaged);
  return true;
}

namespace files {

void ForgetStaleStaging(const char* name) {
  std::vector<StagedFile>& staged = Staged();
  for (auto file = staged.begin(); file != staged.end(); ++file) {
    if (file->name != name || file->under_lock) continue;
    ReplaceTarget target;
    FileError unused;
    if (FindReplaceTarget(name, target, unused) &&
        IdentityOf(target) == file->seen) {
      file->under_lock = HoldsUpdateLock(file->folder);
    } else {
      staged.erase(file);
    }
    return;
  }
}

}  // namespace files

void CommitStagedFiles() {
  if (files::Staged().empty()) {
    files::ReleaseUpdateLocks();
    return;
  }
  // Taken out first: a failed save is not retried at every poll.
  std::vector<files::StagedFile> staged;
  staged.swap(files::Staged());
  for (const files::StagedFile& file : staged) {
    if (!file.under_lock) {
      // Staged from a read made without the lock: written only over the
      // file it was staged over, so that a table another game wrote
      // meanwhile is kept.
      files::HoldUpdateLock(file.folder, file.name.c_str());
      files::ReplaceTarget target;
      FileError unused;
      if (files::FindReplaceTarget(file.name.c_str(), target, unused) &&
          !(files::IdentityOf(target) == file.seen)) {
        continue;
      }
    }
    SaveGameFile(file.name.c_str(), file.bytes.data(), file.bytes.size());
  }
  files::ReleaseUpdateLocks();
}

}  // namespace pc
