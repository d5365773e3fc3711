// Rate conversion by a Kaiser-windowed sinc: a stream at `in_rate` in,
// samples at `out_rate` out, each output sample exactly at its own time
// (out sample n sits at input position n * in_rate / out_rate). The filter
// cuts off at 0.42 of the lower rate, so nothing folds into the audible
// band when the rate goes down.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pc {

class SincResampler {
 public:
  // Input samples either side of the output position that count.
  static constexpr int kHalfWidth = 16;

  SincResampler(int in_rate, int out_rate);

  // Appends the next input sample (index count() before the call).
  void Push(float x);
  // Appends `n` zero input samples; once a whole ring of zeros has gone
  // in, this costs nothing however large n is.
  void PushZeros(int64_t n);
  int64_t count() const { return count_; }

  // True when output sample `n` and every later one are exactly zero,
  // unless a non-zero input is pushed: every input they weigh is silence.
  bool SilentFrom(int64_t n) const {
    return n * in_step_ / out_step_ - kHalfWidth + 1 > last_nonzero_;
  }

  // The first input sample at or after output time `n` (fractions of an
  // output sample allowed only through whole n): the input index an event
  // at output sample n comes before.
  int64_t FirstInputAtOrAfter(int64_t n) const;

  // How many input samples output sample `n` needs pushed.
  int64_t InputNeededFor(int64_t n) const;

  // Output sample `n`; needs InputNeededFor(n) inputs pushed and must not
  // lag the newest input by more than the ring holds.
  double Output(int64_t n) const;

 private:
  static constexpr int kPhases = 1024;
  static constexpr int kTaps = 2 * kHalfWidth;
  static constexpr int kRing = 256;  // power of two

  int64_t in_step_;   // in_rate / gcd
  int64_t out_step_;  // out_rate / gcd
  std::vector<std::array<float, kTaps>> table_;
  std::array<float, kRing> ring_{};
  int64_t count_ = 0;
  int64_t last_nonzero_ = -1;
  int64_t trailing_zeros_ =
      kRing;  // the newest inputs that were zero, at most kRing
};

}  // namespace pc
