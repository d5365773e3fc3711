// The window's machine clock: the host's monotonic clock since the start,
// less every pause, and the precise sleep that ends a wait on time.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace pc::window {

// The local date and time now, in whole seconds: since the Unix epoch as
// if local time were UTC, and since local midnight. A live session starts
// its machine there (whole seconds, so that a recording's start line gives
// the same clocks when it is replayed).
void LocalClockNow(int64_t& epoch_seconds, int64_t& seconds_since_midnight);

class RealtimeClock {
 public:
  // SDL waits for events in whole milliseconds and may wake late: an event
  // wait ends this long before the deadline, and a deadline nearer than
  // kEventWaitFloorNs is slept without one.
  static constexpr int64_t kCoarseMarginNs = 3000000;
  static constexpr int64_t kEventWaitFloorNs = kCoarseMarginNs + 1000000;

  // Starts the clock at 0 and asks the host for no timer slack on this
  // thread, so that sleeps end on time.
  RealtimeClock();

  // Host time since the start, pauses included.
  int64_t HostNs() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now() - start_)
        .count();
  }

  // Machine time: host time less every pause (a paused machine's clock
  // stands still). Called on the game's thread and the audio thread.
  int64_t NowNs() const {
    return HostNs() - paused_ns_.load(std::memory_order_acquire);
  }

  // A pause that began at host time `paused_at_host_ns` is over.
  void EndPause(int64_t paused_at_host_ns) {
    paused_ns_.fetch_add(HostNs() - paused_at_host_ns,
                         std::memory_order_release);
  }

  // How the sleep waits for window events while the deadline is far:
  // up to `ms` milliseconds, handling what comes.
  using EventWait = std::function<void(int ms)>;
  // True when the sleep is to end at once (input arrived, a signal).
  using StopCheck = std::function<bool()>;

  // Sleeps until machine time `t_ns`: waits for window events (when
  // `wait_events` is set) while the deadline is far, then sleeps, then
  // spins the last fraction, so the wait ends within microseconds of the
  // moment. Returns early when `stop` says so; looks at it at least every
  // 50 ms.
  void SleepUntil(int64_t t_ns, const StopCheck& stop,
                  const EventWait& wait_events) const;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  // Host time spent paused; read by the audio thread through NowNs.
  std::atomic<int64_t> paused_ns_{0};
};

}  // namespace pc::window
