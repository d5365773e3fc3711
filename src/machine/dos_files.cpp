#include "machine/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "machine/dos_files_internal.h"

namespace pc {

FileRead ReadFileBytes(const char* name, size_t max_bytes,
                       std::vector<uint8_t>& out) {
  out.clear();
  if (const std::vector<uint8_t>* staged = files::StagedBytesFor(name)) {
    out.assign(staged->data(),
               staged->data() + std::min(max_bytes, staged->size()));
    return FileRead::kOk;
  }
  // Only a regular file is ever opened: opening a FIFO waits for a writer,
  // and opening a device may do something to it. The open itself does not
  // block either, in case the name changes kind in between.
  struct stat info {};
  if (::stat(name, &info) != 0) {
    return errno == ENOENT ? FileRead::kMissing : FileRead::kUnreadable;
  }
  if (!S_ISREG(info.st_mode)) return FileRead::kUnreadable;
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileRead::kMissing : FileRead::kUnreadable;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileRead::kUnreadable;
  }
  // A file that ends before the size it had when opened was cut short
  // while we read it: what we got is not what it holds.
  const size_t expected =
      std::min(max_bytes, static_cast<size_t>(std::max<off_t>(info.st_size, 0)));
  out.resize(max_bytes);
  size_t got = 0;
  while (got < max_bytes) {
    const ssize_t n = ::read(fd, out.data() + got, max_bytes - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      out.clear();
      return FileRead::kUnreadable;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got < expected) {
    out.clear();
    return FileRead::kUnreadable;
  }
  out.resize(got);
  return FileRead::kOk;
}

bool FileExists(const char* name) {
  struct stat info {};
  return ::lstat(name, &info) == 0;
}

}  // namespace pc
