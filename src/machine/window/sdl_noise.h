// The host libraries' own chatter. SDL logs through its log function, and
// ALSA, Mesa and the like print straight to standard error while devices
// open; a player sees our own one-line messages instead. --verbose lets
// all of it through.
#pragma once

namespace pc::window {

// Routes SDL's log to nowhere (or, when `verbose`, leaves it as it is).
void QuietSdlLog(bool verbose);

// While alive (and not `verbose`), standard error goes to /dev/null. Hold
// one only around a device's open, on the thread that prints our own
// messages, and print them after it ends.
class MutedStderr {
 public:
  explicit MutedStderr(bool verbose);
  ~MutedStderr();
  MutedStderr(const MutedStderr&) = delete;
  MutedStderr& operator=(const MutedStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace pc::window
