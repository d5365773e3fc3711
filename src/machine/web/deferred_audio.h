// The browser's sound engine, made once the program first waits for the
// player rather than at start: its filter tables take a moment to compute
// in WebAssembly, and the start-up's first text should not wait for them.
// Until then the machine's sound events are held (every FM register write,
// in order, and the speaker's last state) and handed to the engine when it
// is made, stamped with that moment.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "machine/core/audio/realtime_audio.h"
#include "machine/core/backend.h"

namespace pc::web {

class DeferredAudio final : public AudioSink {
 public:
  // The browser renders on the game's own thread, in chunks of this many
  // frames (one Web Audio render quantum each), so two chunks of fixed
  // latency cover every event (see RealtimeAudio).
  static constexpr int kChunkFrames = 128;
  // Register writes held before they fold into the latest value of each.
  static constexpr size_t kHeldWrites = 4096;

  void Speaker(int64_t t_ns, int divisor) override;
  void OplWrite(int64_t t_ns, uint8_t reg, uint8_t value) override;

  // Makes the engine (once) and hands it what was held, at `now_ns`.
  void Start(int64_t now_ns);
  // The engine, or null before Start.
  RealtimeAudio* engine() { return engine_.get(); }
  const RealtimeAudio* engine() const { return engine_.get(); }

 private:
  std::unique_ptr<RealtimeAudio> engine_;
  std::vector<std::pair<uint8_t, uint8_t>> held_writes_;
  bool speaker_held_ = false;
  int speaker_divisor_ = 0;
};

}  // namespace pc::web
