#include "machine/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "machine/machine.h"

namespace pc {

FileRead ReadFileBytes(const char* name, size_t max_bytes,
                       std::vector<uint8_t>& out) {
  out.clear();
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileRead::kMissing : FileRead::kUnreadable;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileRead::kUnreadable;
  }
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
  out.resize(got);
  return FileRead::kOk;
}

bool FileExists(const char* name) {
  struct stat info {};
  return ::stat(name, &info) == 0;
}

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool ReplaceFileAtomically(const char* name, const uint8_t* data,
                           size_t size) {
  // A file the user made read-only stays as it is, even for root, who
  // could otherwise replace it by renaming over it.
  struct stat info {};
  mode_t mode = 0644;
  if (::stat(name, &info) == 0) {
    if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0) return false;
    mode = info.st_mode & 0777;
  }
  const std::string temp =
      std::string(name) + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                        mode);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), name) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (MachineInstalled()) TheMachine().NoteFileWritten(name, size);
  return true;
}

}  // namespace pc
