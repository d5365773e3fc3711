#include "machine/window/signal_wakeup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "machine/core/machine.h"

namespace pc::window {

SignalWakeup::SignalWakeup() {
  const Uint32 type = SDL_RegisterEvents(1);
  if (type == static_cast<Uint32>(-1)) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // The handler must never block on a full pipe: one byte is enough.
  fcntl(fds[1], F_SETFL, O_NONBLOCK);
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  event_type_ = type;
  watcher_ = std::thread([this] { Watch(); });
  SetCloseSignalWakeFd(write_fd_);
}

SignalWakeup::~SignalWakeup() {
  SetCloseSignalWakeFd(-1);
  if (write_fd_ >= 0) close(write_fd_);  // the watcher reads the end
  if (watcher_.joinable()) watcher_.join();
  if (read_fd_ >= 0) close(read_fd_);
}

void SignalWakeup::Watch() {
  for (;;) {
    char byte = 0;
    const ssize_t got = read(read_fd_, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;  // the write end closed: the window is going
    SDL_Event event{};
    event.type = event_type_;
    SDL_PushEvent(&event);
  }
}

}  // namespace pc::window
