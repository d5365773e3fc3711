#include "machine/core/speaker/speaker_synth.h"

#include "machine/core/machine_facts.h"

namespace pc {

// Mode 3 (square wave): after the count is loaded the output is high for
// the first half of the divisor and low for the second; an odd divisor
// gives the extra period to the high half. Edge k therefore comes
// (k / 2) * divisor periods after the start, plus the high half for odd k.
double SpeakerSynth::EdgeTime(int64_t k) const {
  const int64_t d = divisor_;
  const int64_t periods = (k / 2) * d + ((k & 1) ? (d + 1) / 2 : 0);
  return static_cast<double>(start_) + static_cast<double>(periods) *
                                           kAudioRate /
                                           static_cast<double>(kPitHz);
}

void SpeakerSynth::AdvanceTo(int64_t until) {
  if (divisor_ == 0 || level_ == 0.0) return;
  for (;;) {
    const double t = EdgeTime(next_edge_);
    if (t >= static_cast<double>(until)) break;
    steps_.AddStep(t, -2.0 * level_);
    level_ = -level_;
    ++next_edge_;
  }
}

void SpeakerSynth::Set(int divisor, int64_t at) {
  if (divisor == 0) {
    // Gate closed: the cone falls back to rest.
    if (level_ != 0.0) steps_.AddStep(static_cast<double>(at), -level_);
    level_ = 0.0;
    divisor_ = 0;
    return;
  }
  // A square wave above 20 kHz is no sound at all (and would cost an edge
  // every few samples): the cone rests as with the gate closed.
  const double target = kPitHz / divisor > kHighestAudibleHz ? 0.0 : kLevel;
  // A newly loaded count restarts the wave with its high half.
  if (level_ != target)
    steps_.AddStep(static_cast<double>(at), target - level_);
  level_ = target;
  divisor_ = divisor;
  start_ = at;
  next_edge_ = 1;
}

}  // namespace pc
