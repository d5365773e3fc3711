#include "machine/window/realtime_clock.h"

#include <sys/prctl.h>

#include <algorithm>
#include <ctime>

#include "machine/machine_facts.h"

namespace pc::window {

namespace {

constexpr int64_t kNsPerMs = 1000000;
// A signal does not wake the event wait (SDL retries it), and a wait for
// input alone has no end; look at the stop check this often.
constexpr int64_t kStopWatchMs = 50;
// The last stretch is spun: a sleep can overshoot by tens of microseconds.
constexpr int64_t kSpinNs = 100 * 1000;

void SleepNs(int64_t ns) {
  if (ns <= 0) return;
  timespec ts{static_cast<time_t>(ns / kNsPerSecond),
              static_cast<long>(ns % kNsPerSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &ts, &ts) != 0) {
  }
}

}  // namespace

void LocalClockNow(int64_t& epoch_seconds, int64_t& seconds_since_midnight) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  epoch_seconds = static_cast<int64_t>(now) + local.tm_gmtoff;
  seconds_since_midnight =
      local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

RealtimeClock::RealtimeClock() {
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

void RealtimeClock::SleepUntil(int64_t t_ns, const StopCheck& stop,
                               const EventWait& wait_events) const {
  for (;;) {
    if (stop()) return;
    const int64_t remaining = t_ns - NowNs();
    if (remaining <= 0) return;
    if (wait_events && remaining >= kEventWaitFloorNs) {
      wait_events(static_cast<int>(std::min<int64_t>(
          (remaining - kCoarseMarginNs) / kNsPerMs, kStopWatchMs)));
      continue;
    }
    if (remaining > kSpinNs) {
      // The last few milliseconds: input arriving now waits for the next
      // poll, which is at most that far away.
      SleepNs(std::min(remaining - kSpinNs, kStopWatchMs * kNsPerMs));
      continue;
    }
    while (NowNs() < t_ns) {
    }
    return;
  }
}

}  // namespace pc::window
