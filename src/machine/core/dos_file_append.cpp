#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "machine/core/dos_files.h"
#include "machine/core/dos_files_internal.h"
#include "machine/host_files/replace_target.h"

namespace pc {

namespace {

// Opens `name` for appending: an existing regular file (through a link to
// one), or a new file made here; never a FIFO or a device (which could
// block or act), never a new file at the far end of a dangling link.
int OpenForAppend(const char* name, FileError& error) {
  struct stat info {};
  // Through links, only those this user or root made, every one of a
  // chain; the file opened is the end of the chain that was judged.
  std::string path = name;
  if (::lstat(name, &info) == 0 && S_ISLNK(info.st_mode) &&
      !files::ResolveThroughTrustedLinks(name, path, error)) {
    return -1;
  }
  if (::lstat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      error = {EINVAL, "it is not a regular file"};
      return -1;
    }
    if (::geteuid() == 0 && (info.st_mode & 0222) == 0) {
      error = {EACCES, "it is read-only"};
      return -1;
    }
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW |
                                    O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(),
                O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                0666);
  }
  if (fd < 0) {
    error = {errno, nullptr};
    return -1;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = {EINVAL, "it is not a regular file"};
    return -1;
  }
  return fd;
}

}  // namespace

void AppendToFile(const char* name, const char* text) {
  FileError error;
  const int fd = OpenForAppend(name, error);
  if (fd < 0) {
    files::ReportSaveFailure(name, error);
    return;
  }
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = {errno, nullptr};
      break;
    }
    text += n;
    left -= static_cast<size_t>(n);
  }
  if (::close(fd) != 0 && error.code == 0) error = {errno, nullptr};
  if (error.code != 0) files::ReportSaveFailure(name, error);
}

}  // namespace pc
