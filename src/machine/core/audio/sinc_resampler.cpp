#include "machine/core/audio/sinc_resampler.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "machine/core/audio/kaiser_window.h"

namespace pc {
namespace {

constexpr double kCutoff = 0.42;  // of the lower of the two rates
constexpr double kKaiserBeta = 8.0;

}  // namespace

SincResampler::SincResampler(int in_rate, int out_rate) : table_(kPhases + 1) {
  const int64_t g = std::gcd(in_rate, out_rate);
  in_step_ = in_rate / g;
  out_step_ = out_rate / g;
  // Cut-off in cycles per input sample.
  const double fc = kCutoff * std::min(in_rate, out_rate) / in_rate;
  const double i0_beta = BesselI0(kKaiserBeta);
  // Row p serves an output position frac = p / kPhases past input sample i;
  // tap k weighs input i - kHalfWidth + 1 + k, at distance x from it.
  for (int p = 0; p <= kPhases; ++p) {
    const double frac = static_cast<double>(p) / kPhases;
    double sum = 0.0;
    for (int k = 0; k < kTaps; ++k) {
      const double x = k - kHalfWidth + 1 - frac;
      const double u = x / kHalfWidth;
      const double w =
          std::fabs(u) >= 1.0
              ? 0.0
              : BesselI0(kKaiserBeta * std::sqrt(1.0 - u * u)) / i0_beta;
      const double a = 2.0 * fc * x;
      const double sinc = a == 0.0 ? 1.0 : std::sin(M_PI * a) / (M_PI * a);
      const double v = sinc * w;
      table_[static_cast<size_t>(p)][static_cast<size_t>(k)] =
          static_cast<float>(v);
      sum += v;
    }
    for (float& v : table_[static_cast<size_t>(p)])
      v = static_cast<float>(v / sum);
  }
}

void SincResampler::Push(float x) {
  ring_[count_ & (kRing - 1)] = x;
  if (x != 0.0f) {
    last_nonzero_ = count_;
    trailing_zeros_ = 0;
  } else {
    trailing_zeros_ = std::min<int64_t>(trailing_zeros_ + 1, kRing);
  }
  ++count_;
}

void SincResampler::PushZeros(int64_t n) {
  // Slots still holding older input are cleared; a ring that holds only
  // zeros is left as it is.
  const int64_t clear = std::min<int64_t>(n, kRing - trailing_zeros_);
  for (int64_t i = 0; i < clear; ++i) ring_[(count_ + i) & (kRing - 1)] = 0.0f;
  trailing_zeros_ = std::min<int64_t>(trailing_zeros_ + n, kRing);
  count_ += n;
}

int64_t SincResampler::FirstInputAtOrAfter(int64_t n) const {
  // ceil(n * in / out)
  return (n * in_step_ + out_step_ - 1) / out_step_;
}

int64_t SincResampler::InputNeededFor(int64_t n) const {
  return n * in_step_ / out_step_ + kHalfWidth + 1;
}

double SincResampler::Output(int64_t n) const {
  const int64_t pos = n * in_step_;
  const int64_t whole = pos / out_step_;
  const int64_t first = whole - kHalfWidth + 1;
  // Silence in, silence out, without the work.
  if (first > last_nonzero_) return 0.0;
  const int phase = static_cast<int>(
      ((pos % out_step_) * kPhases + out_step_ / 2) / out_step_);
  const auto& row = table_[static_cast<size_t>(phase)];  // 0..kPhases
  double sum = 0.0;
  for (int k = 0; k < kTaps; ++k) {
    const int64_t i = first + k;
    if (i < 0) continue;
    sum += row[static_cast<size_t>(k)] *
           ring_[static_cast<size_t>(i & (kRing - 1))];
  }
  return sum;
}

}  // namespace pc
