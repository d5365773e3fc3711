// The watch over a playing audio device's callbacks, for the drivers that
// never report a lost device (SDL's own PipeWire driver: when its server
// goes, the callbacks just stop and the device still says it plays).
//
// The window's audio keeper looks every kWatchMs while its device is open,
// playing and not held, with the count of callbacks so far. A device is
// watched once its callbacks came in kRunningTicks looks in a row: a
// sound server fills a new stream's queue at once and may start playing it
// only a while later (PulseAudio, at times, for longer than the limit
// below), and a stream that never started was never lost. A watched device
// whose callback then did not come in kStalledTicks looks in a row is lost.
//
// Why 300 ms: a live device asks every 5.3 ms, and a sound server at the
// latest once a cycle of its graph (PipeWire's longest by default is 2048
// frames, 43 ms), so 300 ms is seven times the longest wait of a live one;
// yet short enough that a server that restarts has the sound back within a
// second (300 ms to notice, then a try every 200 ms). The looks are the
// keeper's own: a process stopped or starved as a whole, its callbacks
// late with it, makes no looks either, and is not taken for a lost device.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pc::window {

class CallbackWatch {
 public:
  static constexpr int kWatchMs = 100;
  static constexpr int kRunningTicks = 2;
  static constexpr int kStalledTicks = 3;

  // Starts afresh: a device opened, closed, held or let go.
  void Reset(uint64_t callbacks) {
    last_ = callbacks;
    running_ = 0;
    stalled_ = 0;
  }

  // One look: `callbacks` is the count so far, `watched` whether the
  // device is open, playing and not held. True when the device is lost
  // (the watch then starts afresh).
  bool Look(uint64_t callbacks, bool watched) {
    const bool came = callbacks != last_;
    last_ = callbacks;
    if (!watched) {
      Reset(callbacks);
      return false;
    }
    if (came) {
      running_ = std::min(running_ + 1, kRunningTicks);
      stalled_ = 0;
      return false;
    }
    if (running_ < kRunningTicks || ++stalled_ < kStalledTicks) return false;
    Reset(callbacks);
    return true;
  }

 private:
  uint64_t last_ = 0;
  int running_ = 0;
  int stalled_ = 0;
};

}  // namespace pc::window
