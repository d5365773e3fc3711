#include "machine/host_files/output_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

namespace {
int g_stdout_error = 0;
}  // namespace

FILE* OpenOutputStream(const std::string& path) {
  // O_NOCTTY: a terminal named as an output never becomes the game's
  // controlling terminal; O_CLOEXEC: no child inherits it.
  const int fd = ::open(
      path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  FILE* out = ::fdopen(fd, "wb");
  if (!out) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return out;
}

void WriteStandardOutput(const char* text) {
  errno = 0;
  const bool written = std::fputs(text, stdout) >= 0;
  if ((std::fflush(stdout) != 0 || !written) && g_stdout_error == 0) {
    g_stdout_error = errno != 0 ? errno : EIO;
  }
}

int StandardOutputError() { return g_stdout_error; }

}  // namespace pc
