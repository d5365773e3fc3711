// The game's own files: saved now or staged until the program next waits,
// with a failure told once on standard error.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "machine/core/dos_files.h"
#include "machine/core/dos_files_internal.h"
#include "machine/core/machine.h"
#include "machine/host_files/quoted_name.h"

namespace pc {

namespace files {

namespace {

struct StagedFile {
  std::string name;
  std::vector<uint8_t> bytes;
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
  FileError error;
  if (!MayReplaceFile(name, error)) {
    files::ReportSaveFailure(name, error);
    return false;
  }
  std::vector<uint8_t> bytes(data, data + size);
  for (files::StagedFile& file : files::Staged()) {
    if (file.name == name) {
      file.bytes = std::move(bytes);
      return true;
    }
  }
  files::Staged().push_back({name, std::move(bytes)});
  return true;
}

void CommitStagedFiles() {
  if (files::Staged().empty()) return;
  // Taken out first: a failed save is not retried at every poll.
  std::vector<files::StagedFile> staged;
  staged.swap(files::Staged());
  for (const files::StagedFile& file : staged) {
    SaveGameFile(file.name.c_str(), file.bytes.data(), file.bytes.size());
  }
}

}  // namespace pc
