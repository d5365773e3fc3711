#include "machine/host_files/output_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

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

}  // namespace pc
