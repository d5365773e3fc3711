#include "host/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {

namespace {

// Reads up to `limit` bytes of `fd` into `out`; false on a read error.
bool ReadAtMost(int fd, size_t limit, std::string& out) {
  out.clear();
  char buffer[65536];
  while (out.size() < limit) {
    const size_t want = std::min(sizeof buffer, limit - out.size());
    const ssize_t got = read(fd, buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    out.append(buffer, static_cast<size_t>(got));
  }
  return true;
}

}  // namespace

bool LoadReplayScriptFile(const std::string& path, pc::ReplayScript& script,
                          std::string& error) {
  // O_NONBLOCK: a FIFO must not hold the open until a writer comes; it is
  // refused below as not a regular file.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  std::string text;
  bool ok = false;
  if (fstat(fd, &st) != 0) {
    error = path + ": " + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = path + ": not a regular file";
  } else if (static_cast<uint64_t>(st.st_size) > kMaxScriptBytes) {
    error = path + ": larger than " + std::to_string(kMaxScriptBytes) +
            " bytes";
  } else if (!ReadAtMost(fd, kMaxScriptBytes + 1, text)) {
    error = path + ": " + std::strerror(errno);
  } else if (text.size() > kMaxScriptBytes) {
    // It grew while being read.
    error = path + ": larger than " + std::to_string(kMaxScriptBytes) +
            " bytes";
  } else {
    ok = true;
  }
  close(fd);
  if (!ok) return false;
  std::string parse_error;
  if (!pc::ParseReplayScript(text, script, parse_error)) {
    error = path + ": " + parse_error;
    return false;
  }
  return true;
}

}  // namespace host
