// The PC speaker as PIT channel 2 drives it: a square wave of
// 1,193,182 / divisor Hz while the gate is open, silence when it is closed,
// every edge band-limited (band_limited_step.h).
#pragma once

#include <cstdint>

#include "machine/core/speaker/band_limited_step.h"

namespace pc {

class SpeakerSynth {
 public:
  // Peak level of the square wave, as a fraction of full scale (-12 dBFS).
  static constexpr double kLevel = 0.25;
  static constexpr int64_t kHighestAudibleHz = 20000;

  // From sample `at` on: divisor > 0 starts a square wave of that PIT
  // divisor, 0 closes the gate. Every edge before `at` must have been laid
  // (AdvanceTo(at)) first.
  void Set(int divisor, int64_t at);

  // Lays every edge of the wave that falls before sample `until`.
  void AdvanceTo(int64_t until);

  // The speaker signal at sample `n` (once per sample, in order; every
  // edge before n + StepBuffer::kHalfWidth must have been laid).
  double Take(int64_t n) { return steps_.Take(n); }

  int divisor() const { return divisor_; }

  // True when no wave runs (gate closed, or a tone too high to sound) and
  // every edge laid has played out by sample `n`, the next one to Take:
  // from n on the signal is the constant Level() until the next Set.
  bool SettledAt(int64_t n) const {
    return (divisor_ == 0 || level_ == 0.0) && steps_.Settled(n);
  }
  double Level() const { return steps_.level(); }

 private:
  // Time of edge `k` (1 = the first fall) of the wave that began at start_.
  double EdgeTime(int64_t k) const;

  StepBuffer steps_;
  int divisor_ = 0;
  double level_ = 0.0;  // the wave's level after the last laid edge
  int64_t start_ = 0;   // sample the running wave began at
  int64_t next_edge_ = 1;
};

}  // namespace pc
