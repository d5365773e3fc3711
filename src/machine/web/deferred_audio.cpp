#include "machine/web/deferred_audio.h"

#include <array>

namespace pc::web {

void DeferredAudio::Speaker(int64_t t_ns, int divisor) {
  if (engine_) {
    engine_->Speaker(t_ns, divisor);
    return;
  }
  speaker_held_ = true;
  speaker_divisor_ = divisor;
}

void DeferredAudio::OplWrite(int64_t t_ns, uint8_t reg, uint8_t value) {
  if (engine_) {
    engine_->OplWrite(t_ns, reg, value);
    return;
  }
  if (held_writes_.size() == kHeldWrites) {
    // Only where the registers stand matters for what plays later: keep
    // the latest value of each, in register order (key-on bits, in the
    // highest registers, after the voices they sound).
    std::array<int, 256> latest;
    latest.fill(-1);
    for (const auto& [r, v] : held_writes_) latest[r] = v;
    held_writes_.clear();
    for (size_t r = 0; r < latest.size(); ++r) {
      if (latest[r] >= 0) {
        held_writes_.emplace_back(static_cast<uint8_t>(r),
                                  static_cast<uint8_t>(latest[r]));
      }
    }
  }
  held_writes_.emplace_back(reg, value);
}

void DeferredAudio::Start(int64_t now_ns) {
  if (engine_) return;
  engine_ = std::make_unique<RealtimeAudio>(kChunkFrames, 2 * kChunkFrames);
  for (const auto& [reg, value] : held_writes_) {
    engine_->OplWrite(now_ns, reg, value);
  }
  held_writes_.clear();
  held_writes_.shrink_to_fit();
  if (speaker_held_) engine_->Speaker(now_ns, speaker_divisor_);
}

}  // namespace pc::web
