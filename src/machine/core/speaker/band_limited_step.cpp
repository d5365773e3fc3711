#include "machine/core/speaker/band_limited_step.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "machine/core/audio/kaiser_window.h"

namespace pc {
namespace {

constexpr int kPhases = 512;      // a step's time is rounded to 1/512 sample
constexpr double kCutoff = 0.42;  // of the sample rate
constexpr double kKaiserBeta = 8.0;

// kTable[phase][tap]: the share of a unit step at time i + phase/kPhases
// that lands on sample i - kHalfWidth + 1 + tap. Every row sums to 1, so
// the running sum never drifts.
struct StepTable {
  static constexpr int kHalf = StepBuffer::kHalfWidth;
  static constexpr int kTaps = 2 * kHalf + 1;
  std::vector<std::array<double, kTaps>> rows;

  StepTable() : rows(kPhases + 1) {
    // The band-limited step S(x), from 0 at x = -kHalf to 1 at x = +kHalf,
    // tabulated every 1/kPhases sample by integrating the windowed sinc.
    const int points = 2 * kHalf * kPhases;
    const int sub = 8;
    std::vector<double> step(points + 1, 0.0);
    const double i0_beta = BesselI0(kKaiserBeta);
    auto impulse = [&](double x) {
      const double u = x / kHalf;
      if (u <= -1.0 || u >= 1.0) return 0.0;
      const double w = BesselI0(kKaiserBeta * std::sqrt(1.0 - u * u)) / i0_beta;
      const double a = 2.0 * kCutoff * x;
      const double sinc = a == 0.0 ? 1.0 : std::sin(M_PI * a) / (M_PI * a);
      return 2.0 * kCutoff * sinc * w;
    };
    const double dx = 1.0 / (kPhases * sub);
    double total = 0.0;
    for (int i = 0; i < points; ++i) {
      const double x0 = -kHalf + static_cast<double>(i) / kPhases;
      for (int s = 0; s < sub; ++s) {
        const double a = x0 + s * dx;
        total += 0.5 * (impulse(a) + impulse(a + dx)) * dx;
      }
      step[static_cast<size_t>(i + 1)] = total;
    }
    for (double& v : step) v /= total;
    auto S = [&](int grid) {  // S at x = -kHalf + grid / kPhases
      if (grid <= 0) return 0.0;
      if (grid >= points) return 1.0;
      return step[static_cast<size_t>(grid)];  // 0 < grid < points
    };
    // Tap m sits at x = m - kHalf + 1 - frac from the step; its share is
    // S(x) - S(x - 1).
    for (int p = 0; p <= kPhases; ++p) {
      auto& row = rows[static_cast<size_t>(p)];
      for (int m = 0; m < kTaps; ++m) {
        const int grid =
            (m + 1) * kPhases - p;  // x = m - kHalf + 1 - p/kPhases
        row[static_cast<size_t>(m)] = S(grid) - S(grid - kPhases);
      }
      double sum = 0.0;
      for (double v : row) sum += v;
      row[kHalf] += 1.0 - sum;
    }
  }
};

const StepTable& Table() {
  static const StepTable table;
  return table;
}

}  // namespace

StepBuffer::StepBuffer() { Table(); }

void StepBuffer::AddStep(double t, double height) {
  const double whole = std::floor(t);
  const int phase = static_cast<int>(std::lround((t - whole) * kPhases));
  // 0..kPhases: the fraction of a sample, rounded.
  const auto& row = Table().rows[static_cast<size_t>(phase)];
  const int64_t first = static_cast<int64_t>(whole) - kHalfWidth + 1;
  for (int m = 0; m < kTaps; ++m) {
    ring_[(first + m) & (kRing - 1)] += height * row[static_cast<size_t>(m)];
  }
  last_touched_ = std::max(last_touched_, first + kTaps - 1);
}

double StepBuffer::Take(int64_t n) {
  if (Settled(n)) return level_;
  double& slot = ring_[n & (kRing - 1)];
  level_ += slot;
  slot = 0.0;
  return level_;
}

}  // namespace pc
