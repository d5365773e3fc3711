// Sound events as the machine stamps them, and the recorder that keeps
// them for the headless WAV.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/core/backend.h"

namespace pc {

struct SoundEvent {
  enum class Kind { kSpeaker, kOpl };
  Kind kind;
  int64_t t_ns;
  int divisor;  // speaker: PIT divisor, 0 = gate closed
  uint8_t reg;  // opl
  uint8_t value;
};

// Keeps every sound event of a headless run in order.
class SoundRecorder : public AudioSink {
 public:
  void Speaker(int64_t t_ns, int divisor) override {
    events_.push_back({SoundEvent::Kind::kSpeaker, t_ns, divisor, 0, 0});
  }
  void OplWrite(int64_t t_ns, uint8_t reg, uint8_t value) override {
    events_.push_back({SoundEvent::Kind::kOpl, t_ns, 0, reg, value});
  }
  const std::vector<SoundEvent>& events() const { return events_; }

 private:
  std::vector<SoundEvent> events_;
};

// The output sample of machine time `t_ns` at 48 kHz, rounded to the
// nearest.
int64_t AudioSampleAt(int64_t t_ns);

// Renders `events` (in time order) from machine time 0 to `end_ns` as
// 48 kHz mono samples, each event on its exact sample.
std::vector<int16_t> RenderSamples(const std::vector<SoundEvent>& events,
                                   int64_t end_ns);

// Renders `events` from machine time 0 to `end_ns` as 48 kHz mono 16-bit
// and writes a WAV file. Each event lands on its exact sample. Returns
// false when the file cannot be written.
bool RenderWavFile(const std::string& path,
                   const std::vector<SoundEvent>& events, int64_t end_ns);

}  // namespace pc
