// The synthesiser both audio paths share: the PC speaker and the OPL2 card
// mixed to 48 kHz mono. The offline WAV renderer and the real-time engine
// each feed it events placed on output samples and pull samples from it,
// so the window and the headless replay sound the same.
//
// Timing. Every event takes effect on its own output sample. Speaker edges
// are band-limited steps and the FM card is resampled with a windowed
// sinc; both kernels are centred on the event, so the mixer synthesises a
// little ahead of its output (kLookaheadSamples) and must be told of an
// event that many samples before it is due. An event that comes too late
// for its sample lands on the earliest sample still open.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "machine/core/speaker/speaker_synth.h"

namespace pc {

class OplSynth;

struct MixEvent {
  enum class Kind : uint8_t { kSpeaker, kOpl };
  Kind kind;
  uint8_t reg;     // opl
  uint8_t value;   // opl
  int divisor;     // speaker: PIT divisor, 0 = gate closed
  int64_t sample;  // output sample the event belongs to
};

class SoundMixer {
 public:
  // How many samples ahead of the output the mixer needs to know events.
  static constexpr int kLookaheadSamples = 24;

  SoundMixer();
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Queues an event. Events must come in non-decreasing sample order.
  void Schedule(const MixEvent& event);

  // Writes the next `frames` output samples (positions position() ..
  // position() + frames - 1), applying every queued event on its sample.
  void Render(int16_t* out, int frames);

  // The output sample the next Render starts at.
  int64_t position() const { return position_; }
  // Events queued and not yet applied.
  size_t pending() const { return events_.size(); }
  // True when nothing sounds and nothing is queued: the speaker's gate is
  // closed and no FM channel is keyed on. Machine time skipped now cuts no
  // sound (a released FM note fades on as it would).
  bool Quiet() const {
    return events_.empty() && speaker_.divisor() == 0 && keyed_on_ == 0;
  }

  // True when Quiet() and every state has come to rest: the speaker's
  // last edge has played out, its high-pass has settled to exactly zero
  // and the FM core has stopped at full attenuation. Render then writes
  // exact zeros at no cost until the next event.
  bool Idle() const { return Quiet() && RestingFrom(position_); }

  // Applies `event` at the earliest open sample, after every event still
  // queued (for a producer that fell behind and sends its latest state).
  void ApplyNow(const MixEvent& event);

  // The work done so far, for measurements and tests: output samples that
  // went through the filters one by one (the rest were silence written
  // whole), and samples the FM core computed at its own rate.
  struct Work {
    int64_t filtered_samples = 0;
    int64_t fm_core_samples = 0;
  };
  Work work() const;

 private:
  // Applies the queued events due before synthesis time `until`, and
  // synthesises both sources up to it.
  void SynthesiseTo(int64_t until);
  void Apply(const MixEvent& event, int64_t at);
  // True when every output sample from `n` on is exactly zero until an
  // event is applied; `n` is the next sample to output.
  bool RestingFrom(int64_t n) const;

  std::deque<MixEvent> events_;
  SpeakerSynth speaker_;
  std::unique_ptr<OplSynth> opl_;
  uint16_t keyed_on_ = 0;    // bit c: FM channel c keyed on
  int64_t position_ = 0;     // next output sample
  int64_t synthesised_ = 0;  // everything before this sample is fixed
  double dc_in_ = 0.0;
  double dc_out_ = 0.0;
  int64_t filtered_samples_ = 0;
};

}  // namespace pc
