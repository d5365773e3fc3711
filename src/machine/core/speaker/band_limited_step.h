// Band-limited steps: the building block of the speaker's square wave.
//
// A sudden change of level, sampled as it is, folds its endless harmonics
// back into the audible band (the shrill whistle of a naive square wave).
// Instead each step is laid into a buffer of level changes as the
// difference of a band-limited step function (the running integral of a
// Kaiser-windowed sinc, cut off at 0.42 of the sample rate), centred on
// the step's exact time, and the output is the running sum of that buffer.
// A step at time t is half done at sample t, whether t is whole or not.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

class StepBuffer {
 public:
  // A step reaches kHalfWidth samples either side of its time.
  static constexpr int kHalfWidth = 16;

  StepBuffer();

  // Adds a step of `height` at time `t` (in samples, fractions allowed).
  // Every sample it touches, from floor(t) - kHalfWidth + 1 on, must not
  // have been taken yet.
  void AddStep(double t, double height);

  // The level at sample `n`: call once per sample, in order (samples that
  // Settled(n) says nothing reaches may be skipped).
  double Take(int64_t n);

  // True when no step laid so far reaches sample `n` or any later one: from
  // n on the level stays level() and Take has nothing to add up.
  bool Settled(int64_t n) const { return n > last_touched_; }
  double level() const { return level_; }

 private:
  static constexpr int kTaps = 2 * kHalfWidth + 1;
  static constexpr int kRing = 512;  // power of two, > any look-ahead used

  std::array<double, kRing> ring_{};
  double level_ = 0.0;
  // The last sample any step has touched. Every ring slot of a later
  // sample is zero: Take zeroes each slot it reads, and no step reaches it.
  int64_t last_touched_ = -1;
};

}  // namespace pc
