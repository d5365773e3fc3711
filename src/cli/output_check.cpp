#include "cli/output_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "machine/core/printer.h"
#include "machine/host_files/atomic_write.h"
#include "machine/host_files/quoted_name.h"
#include "platform/resources.h"
#include "platform/settings.h"
#include "scores/high_scores.h"

namespace cli {

namespace {

enum class OutputKind {
  kStream,    // --trace, --wav: written from the start, in place
  kRecord,    // --record: replaced by rename at the end
  kSnapshot,  // --snapshot: made new
};

struct Output {
  std::string option;
  std::string path;
  OutputKind kind;
};

// A file by what it is: its device and inode when it exists, and its
// name made absolute through its folder (for a file not yet made).
struct FileIdentity {
  bool exists = false;
  bool regular = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;
};

void SplitPath(const std::string& path, std::string& folder,
               std::string& base) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    base = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
}

FileIdentity IdentityOf(const std::string& path) {
  FileIdentity id;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    id.exists = true;
    id.regular = S_ISREG(st.st_mode);
    id.device = st.st_dev;
    id.inode = st.st_ino;
  }
  std::string folder;
  std::string base;
  SplitPath(path, folder, base);
  id.name = path;
  if (char* resolved = ::realpath(folder.c_str(), nullptr)) {
    id.name = std::string(resolved) + "/" + base;
    std::free(resolved);
  }
  return id;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  if (a.exists && b.exists) {
    return a.device == b.device && a.inode == b.inode;
  }
  return a.name == b.name;
}

std::string Refusal(const std::string& path, const std::string& why) {
  return "cannot create " + pc::QuotedName(path) + ": " + why;
}

// Makes `path` exclusively and removes it again: its folder lets it be
// made.
bool CheckCreatable(const std::string& path, std::string& error) {
  const int fd = ::open(
      path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Refusal(path, std::strerror(errno));
    return false;
  }
  ::close(fd);
  ::unlink(path.c_str());
  return true;
}

// The folder that the rename of the recording happens in: the link
// target's, for a link.
bool CheckRenameFolder(const std::string& path, std::string& error) {
  std::string target = path;
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    target = resolved;
    std::free(resolved);
  }
  std::string folder;
  std::string base;
  SplitPath(target, folder, base);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    error = Refusal(path, "its folder " + pc::QuotedName(folder) + ": " +
                              std::strerror(errno));
    return false;
  }
  return true;
}

bool CheckOne(const Output& out, std::string& error) {
  struct stat entry {};
  if (::lstat(out.path.c_str(), &entry) != 0) {
    if (errno != ENOENT) {
      error = Refusal(out.path, std::strerror(errno));
      return false;
    }
    return CheckCreatable(out.path, error);
  }
  if (out.kind == OutputKind::kSnapshot) {
    error = Refusal(out.path,
                    "it already exists (a snapshot is always a new file)");
    return false;
  }
  struct stat st {};
  const bool resolves = ::stat(out.path.c_str(), &st) == 0;
  if (resolves && S_ISDIR(st.st_mode)) {
    error = Refusal(out.path, std::strerror(EISDIR));
    return false;
  }
  if (resolves && !S_ISREG(st.st_mode)) {
    if (out.kind == OutputKind::kRecord) {
      // The recording replaces its file by rename: a device or a FIFO
      // under that name would be replaced, not written to.
      error = Refusal(out.path, "not a regular file");
      return false;
    }
    // O_NONBLOCK: a FIFO nobody reads is refused (ENXIO), not waited on.
    const int fd =
        ::open(out.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      error = Refusal(out.path, std::strerror(errno));
      return false;
    }
    ::close(fd);
    return true;
  }
  // A regular file, or a link to nothing: the game's rules for its own.
  pc::FileError why;
  if (!pc::MayReplaceFile(out.path.c_str(), why)) {
    error = Refusal(out.path, pc::DescribeFileError(why));
    return false;
  }
  return out.kind != OutputKind::kRecord || CheckRenameFolder(out.path, error);
}

}  // namespace

bool CheckOutputFiles(const CommandLine& cl,
                      const std::string& window_settings_path,
                      std::string& error) {
  std::vector<Output> outputs;
  if (!cl.record_path.empty()) {
    outputs.push_back({"--record", cl.record_path, OutputKind::kRecord});
  }
  if (!cl.trace_path.empty()) {
    outputs.push_back({"--trace", cl.trace_path, OutputKind::kStream});
  }
  if (!cl.wav_path.empty()) {
    outputs.push_back({"--wav", cl.wav_path, OutputKind::kStream});
  }
  for (const pc::SnapshotRequest& shot : cl.snapshots) {
    outputs.push_back({"--snapshot", shot.path, OutputKind::kSnapshot});
  }
  struct Kept {
    std::string path;
    std::string what;
  };
  std::vector<Kept> kept = {
      {kResourceFileName, "the game's pictures"},
      {kSettingsFileName, "the game's settings"},
      {kGameTableName, "the game's high-score table"},
      {kSecondTableName, "the game's second high-score table"},
      {pc::kPrinterFileName, "the game's printer file"},
  };
  if (!cl.replay_path.empty()) {
    kept.push_back({cl.replay_path, "the replay script this run reads"});
  }
  if (!window_settings_path.empty()) {
    kept.push_back({window_settings_path, "the window's settings file"});
  }
  std::vector<FileIdentity> identities;
  for (const Output& out : outputs) {
    const FileIdentity id = IdentityOf(out.path);
    // Devices, FIFOs and terminals are no one's file: two outputs may
    // share /dev/null.
    if (id.exists && !id.regular) {
      identities.push_back(id);
      continue;
    }
    for (const Kept& file : kept) {
      if (SameFile(id, IdentityOf(file.path))) {
        error = Refusal(out.path, "it is " + file.what);
        return false;
      }
    }
    for (size_t i = 0; i < identities.size(); ++i) {
      if ((!identities[i].exists || identities[i].regular) &&
          SameFile(id, identities[i])) {
        error = Refusal(out.path, outputs[i].option + " writes it too");
        return false;
      }
    }
    identities.push_back(id);
  }
  for (const Output& out : outputs) {
    if (!CheckOne(out, error)) return false;
  }
  return true;
}

}  // namespace cli
