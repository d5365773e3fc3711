/*
 * Silences SDL's log through its callback, and other libraries by pointing descriptor 2 elsewhere
 * for a scope.
 */
#include "machine/window/sdl_noise.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace pc::window {

namespace {

void DropLogMessage(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

void QuietSdlLog(bool verbose) {
  if (!verbose) SDL_LogSetOutputFunction(&DropLogMessage, nullptr);
}

MutedStderr::MutedStderr(bool verbose) {
  if (verbose) return;
  std::fflush(stderr);
  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null_fd < 0) return;
  // The duplicate is 3 or higher, clear of the standard descriptors; on failure saved_ stays
  // negative and the destructor restores nothing.
  saved_ = fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0) dup2(null_fd, 2);
  close(null_fd);
}

MutedStderr::~MutedStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, 2);
  close(saved_);
}

}  // namespace pc::window
