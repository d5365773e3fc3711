// The host's side of a live session's time, shared by the backends that
// pace the machine on real time (the window and the page): the host's own
// clock since the start (HostNs, the backend's), less every pause and
// every hold-back. The paced time it gives paces the machine's own clock
// (machine_timeline.h) and the sound.
#pragma once

#include <atomic>
#include <cstdint>

namespace pc::pacing {

class PacedClock {
 public:
  virtual ~PacedClock() = default;

  // Host time since the start, pauses included.
  virtual int64_t HostNs() const = 0;

  // Paced time: host time less every pause and every hold-back (a paused
  // machine's clock stands still). Called on the game's thread and, in
  // the window, on the audio thread.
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
  // Host time spent paused or held back; read by the audio thread through
  // NowNs.
  std::atomic<int64_t> held_back_ns_{0};
};

}  // namespace pc::pacing
