/*
 * Looks after descriptors 0 to 2 at both ends of a run: closed ones are filled from /dev/null at
 * the start, and the two output streams are flushed and checked at the end.
 */
#include "cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/command_line.h"
#include "machine/host_files/output_stream.h"

namespace cli {

void OpenMissingStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number is `fd` itself: the lower ones are open.
    const int null_fd = open("/dev/null", O_RDWR);
    // The numbers differ if an earlier open failed: with 0 still free, the open meant for 1
    // returns 0 and has to be moved.
    if (null_fd >= 0 && null_fd != fd) {
      dup2(null_fd, fd);
      close(null_fd);
    }
  }
}

int FinishStandardStreams(int status) {
  errno = 0;
  int stdout_error = pc::StandardOutputError();
  // The flush stands first so that it runs even when an error is already known. A failure from an
  // earlier write may leave errno at 0, hence EIO.
  if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && stdout_error == 0) {
    stdout_error = errno != 0 ? errno : EIO;
  }
  if (stdout_error != 0) {
    std::fprintf(stderr, "glinter: cannot write standard output: %s\n",
                 std::strerror(stdout_error));
  }
  const bool stderr_failed =
      std::fflush(stderr) != 0 || std::ferror(stderr) != 0;
  if (status == 0 && (stdout_error != 0 || stderr_failed)) {
    return kExitOutputFailed;
  }
  return status;
}

}  // namespace cli
