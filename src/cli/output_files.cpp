#include "cli/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cli {

namespace {

std::string Refusal(const std::string& path, int error) {
  return "cannot create " + path + ": " + std::strerror(error);
}

// Opens or creates `path` for writing and undoes it.
bool CheckWritable(const std::string& path, std::string& error) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error = Refusal(path, EISDIR);
      return false;
    }
    // No O_TRUNC: the old file stays as it is until the run writes it.
    // O_NONBLOCK: a FIFO nobody reads is refused (ENXIO), not waited on.
    const int fd =
        open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      error = Refusal(path, errno);
      return false;
    }
    close(fd);
    return true;
  }
  if (errno != ENOENT) {
    error = Refusal(path, errno);
    return false;
  }
  const int fd = open(
      path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Refusal(path, errno);
    return false;
  }
  close(fd);
  unlink(path.c_str());
  return true;
}

// The folder a file lives in, for a rename beside it.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool CheckOutputFiles(const CommandLine& cl, std::string& error) {
  for (const std::string* path :
       {&cl.record_path, &cl.trace_path, &cl.wav_path}) {
    if (!path->empty() && !CheckWritable(*path, error)) return false;
  }
  for (const pc::SnapshotRequest& shot : cl.snapshots) {
    if (!CheckWritable(shot.path, error)) return false;
  }
  if (!cl.record_path.empty()) {
    // The recording replaces its file by rename: a device or a FIFO
    // under that name would be replaced, not written to.
    struct stat st {};
    if (stat(cl.record_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      error = "cannot create " + cl.record_path + ": not a regular file";
      return false;
    }
    const std::string folder = FolderOf(cl.record_path);
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
      error = "cannot create " + cl.record_path + ": its folder " + folder +
              ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

void ReportOutputFailure(const std::string& path, int error) {
  std::fprintf(stderr, "glinter: cannot write %s: %s\n", path.c_str(),
               error != 0 ? std::strerror(error) : "write failed");
}

}  // namespace cli
