#include "machine/core/audio/sound_mixer.h"

#include <algorithm>
#include <cmath>

#include "machine/core/machine_facts.h"
#include "machine/core/opl2/opl2_synth.h"
#include "machine/core/opl2_registers.h"

namespace pc {
namespace {

// Samples synthesised per step of Render; the step and its look-ahead
// must fit the synthesisers' rings.
constexpr int kChunk = 64;
static_assert(kChunk + SoundMixer::kLookaheadSamples + StepBuffer::kHalfWidth <
              512);

// A gentle high-pass at 5 Hz: keeps the output centred, as the speaker
// cone and the card's output capacitor do, without bending the tones.
const double kDcPole = std::exp(-2.0 * M_PI * 5.0 / kAudioRate);

// The high-pass's state is set to exactly zero once it falls below this.
// Left alone it decays into subnormal numbers about 23 s after the last
// speaker sound, where the product with the pole rounds back to the same
// value: it never reaches zero, and subnormal arithmetic makes every sample
// several times dearer for good. The cut changes no output sample: a
// value this small vanishes when added to anything that can round to a
// 16-bit step (at least 0.5 / 32767), so the sums come out the same.
constexpr double kDcRest = 1e-22;

}  // namespace

static_assert(SoundMixer::kLookaheadSamples > StepBuffer::kHalfWidth + 1);
static_assert(SoundMixer::kLookaheadSamples > SincResampler::kHalfWidth + 2);

SoundMixer::SoundMixer() : opl_(std::make_unique<OplSynth>(kAudioRate)) {}

SoundMixer::~SoundMixer() = default;

void SoundMixer::Schedule(const MixEvent& event) { events_.push_back(event); }

void SoundMixer::ApplyNow(const MixEvent& event) {
  // Whatever was queued before it is older: it goes first.
  while (!events_.empty()) {
    Apply(events_.front(), synthesised_);
    events_.pop_front();
  }
  Apply(event, synthesised_);
}

void SoundMixer::Apply(const MixEvent& event, int64_t at) {
  if (event.kind == MixEvent::Kind::kSpeaker) {
    speaker_.AdvanceTo(at);
    if (event.divisor != speaker_.divisor()) speaker_.Set(event.divisor, at);
  } else {
    if (IsOplKeyOnRegister(event.reg)) {
      const uint16_t bit = static_cast<uint16_t>(
          1u << (event.reg - kOplKeyOnBlockFrequencyHigh));
      keyed_on_ =
          (event.value & kOplKeyOn) ? (keyed_on_ | bit) : (keyed_on_ & ~bit);
    }
    opl_->Write(event.reg, event.value, at);
  }
}

void SoundMixer::SynthesiseTo(int64_t until) {
  while (!events_.empty() && events_.front().sample < until) {
    const MixEvent event = events_.front();
    events_.pop_front();
    // Too late for its own sample: the earliest one still open.
    Apply(event, std::max(event.sample, synthesised_));
  }
  speaker_.AdvanceTo(until);
  // The card must be ready up to the last sample this chunk outputs;
  // synthesis time `until` runs kLookaheadSamples ahead of it.
  opl_->RunFor(until - kLookaheadSamples);
  synthesised_ = std::max(synthesised_, until);
}

bool SoundMixer::RestingFrom(int64_t n) const {
  // A settled speaker holds a constant level (a rounding residue of its
  // steps, not always exactly zero) that the settled high-pass maps to 0.
  return speaker_.SettledAt(n) && dc_out_ == 0.0 &&
         dc_in_ == speaker_.Level() && opl_->SilentFrom(n);
}

SoundMixer::Work SoundMixer::work() const {
  return {filtered_samples_, opl_->core_samples()};
}

void SoundMixer::Render(int16_t* out, int frames) {
  int done = 0;
  while (done < frames) {
    const int n = std::min(kChunk, frames - done);
    SynthesiseTo(position_ + n + kLookaheadSamples);
    if (RestingFrom(position_)) {
      // What the loop below would compute, exactly: zeros.
      std::fill_n(out + done, n, int16_t{0});
    } else {
      for (int i = 0; i < n; ++i) {
        const int64_t at = position_ + i;
        // The speaker through the high-pass, the card as it comes.
        const double speaker = speaker_.Take(at);
        dc_out_ = speaker - dc_in_ + kDcPole * dc_out_;
        if (std::fabs(dc_out_) < kDcRest) dc_out_ = 0.0;
        dc_in_ = speaker;
        const double mixed = (dc_out_ + opl_->Output(at)) * 32767.0;
        out[done + i] = static_cast<int16_t>(
            std::lround(std::clamp(mixed, -32768.0, 32767.0)));
      }
      filtered_samples_ += n;
    }
    position_ += n;
    done += n;
  }
}

}  // namespace pc
