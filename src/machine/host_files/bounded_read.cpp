#include "machine/host_files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pc {

namespace {

HostReadResult Failed(int error, std::vector<uint8_t>& out) {
  out.clear();
  return {HostRead::kFailed, error, false};
}

}  // namespace

HostReadResult ReadHostFile(const std::string& path, size_t max_bytes,
                            std::vector<uint8_t>& out) {
  out.clear();
  // Only a regular file is ever opened; the open itself does not block
  // either, in case the name changes kind in between.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {HostRead::kMissing, ENOENT, false};
    return Failed(errno, out);
  }
  if (!S_ISREG(info.st_mode)) return {HostRead::kNotRegular, 0, false};
  const int fd =
      ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {HostRead::kMissing, ENOENT, false};
    return Failed(errno, out);
  }
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return Failed(error, out);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return {HostRead::kNotRegular, 0, false};
  }
  // A file that ends before the size it had when opened was cut short
  // while we read it: what we got is not what it holds.
  const size_t expected = std::min(
      max_bytes, static_cast<size_t>(std::max<off_t>(info.st_size, 0)));
  // One byte past the bound tells whether there was more.
  const size_t limit = max_bytes + 1;
  out.resize(limit);
  size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(fd, out.data() + got, limit - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Failed(error, out);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got < expected) return Failed(0, out);
  const bool longer = got > max_bytes;
  out.resize(std::min(got, max_bytes));
  return {HostRead::kOk, 0, longer};
}

}  // namespace pc
