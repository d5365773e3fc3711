/*
 * Sleeps, reads the local wall clock and sets timer slack for the window's pacing.
 */
#include "machine/window/realtime_clock.h"

#include <sys/prctl.h>

#include <ctime>

#include "machine/core/machine_facts.h"

namespace pc::window {

void SleepNs(int64_t ns) {
  if (ns <= 0) return;
  timespec ts{static_cast<time_t>(ns / kNsPerSecond),
              static_cast<long>(ns % kNsPerSecond)};
  // The unslept remainder lands back in ts, so a signal only resumes the wait.
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &ts, &ts) != 0) {
  }
}

void LocalClockNow(int64_t& epoch_seconds, int64_t& seconds_since_midnight) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  epoch_seconds = static_cast<int64_t>(now) + local.tm_gmtoff;
  seconds_since_midnight =
      local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// 1 ns, because 0 would restore the thread's default slack.
RealtimeClock::RealtimeClock() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

}  // namespace pc::window
