// Wakes the window's event wait when an ending signal comes. SDL retries
// its wait when a signal interrupts it, so without this a sleeping game
// would have to look at the signal flag every few milliseconds, waking the
// whole process for nothing while it idles. The handler writes a byte to a
// pipe (async-signal-safe); a thread of ours waits on the pipe and pushes
// an SDL event, which ends the wait at once.
#pragma once

#include <SDL.h>

#include <thread>

namespace pc::window {

class SignalWakeup {
 public:
  // Needs SDL's events (the video subsystem) started. Without a pipe or a
  // thread, nothing wakes the wait: the game still ends at its next wake.
  SignalWakeup();
  // Stops the thread; the signal handler writes nowhere from then on.
  ~SignalWakeup();
  SignalWakeup(const SignalWakeup&) = delete;
  SignalWakeup& operator=(const SignalWakeup&) = delete;

  // The SDL event type the wake-up arrives as (0 when none can).
  Uint32 event_type() const { return event_type_; }

 private:
  void Watch();

  int read_fd_ = -1;
  int write_fd_ = -1;
  Uint32 event_type_ = 0;
  std::thread watcher_;
};

}  // namespace pc::window
