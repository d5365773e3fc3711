// The host's side of the window's time: the monotonic clock since the
// start, less every pause (paced_clock.h), which paces the machine's own
// clock (machine_timeline.h) and the sound.
#pragma once

#include <chrono>
#include <cstdint>

#include "machine/pacing/paced_clock.h"

namespace pc::window {

// The local date and time now, in whole seconds: since the Unix epoch as
// if local time were UTC, and since local midnight. A live session starts
// its machine there (whole seconds, so that a recording's start line gives
// the same clocks when it is replayed).
void LocalClockNow(int64_t& epoch_seconds, int64_t& seconds_since_midnight);

// The window's paced clock: the host's monotonic clock since the start.
class RealtimeClock final : public pacing::PacedClock {
 public:
  // Starts the clock at 0 and asks the host for no timer slack on this
  // thread, so that sleeps end on time.
  RealtimeClock();

  // Host time since the start, pauses included.
  int64_t HostNs() const override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now() - start_)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point start_ =
      std::chrono::steady_clock::now();
};

// Sleeps `ns` nanoseconds of host time (nothing when `ns` <= 0), through
// interruptions by signals.
void SleepNs(int64_t ns);

}  // namespace pc::window
