// The host's side of the window's time: the monotonic clock since the
// start, less every pause, which paces the machine's own clock
// (machine_timeline.h) and the sound.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace pc::window {

// The local date and time now, in whole seconds: since the Unix epoch as
// if local time were UTC, and since local midnight. A live session starts
// its machine there (whole seconds, so that a recording's start line gives
// the same clocks when it is replayed).
void LocalClockNow(int64_t& epoch_seconds, int64_t& seconds_since_midnight);

class RealtimeClock {
 public:
  // Starts the clock at 0 and asks the host for no timer slack on this
  // thread, so that sleeps end on time.
  RealtimeClock();

  // Host time since the start, pauses included.
  int64_t HostNs() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now() - start_)
        .count();
  }

  // Paced time: host time less every pause and every hold-back (a paused
  // machine's clock stands still). Called on the game's thread and the
  // audio thread.
  int64_t NowNs() const {
    return HostNs() - held_back_ns_.load(std::memory_order_acquire);
  }

  // A pause that began at host time `paused_at_host_ns` is over.
  void EndPause(int64_t paused_at_host_ns) {
    HoldBack(HostNs() - paused_at_host_ns);
  }

  // Sets the paced time `ns` back, as if the host had stood still that
  // long (a start-up that is not the machine's, a host that stalled).
  void HoldBack(int64_t ns) {
    held_back_ns_.fetch_add(ns, std::memory_order_release);
  }

 private:
  std::chrono::steady_clock::time_point start_ =
      std::chrono::steady_clock::now();
  // Host time spent paused or held back; read by the audio thread through
  // NowNs.
  std::atomic<int64_t> held_back_ns_{0};
};

// Sleeps `ns` nanoseconds of host time (nothing when `ns` <= 0), through
// interruptions by signals.
void SleepNs(int64_t ns);

}  // namespace pc::window
