// The Kaiser window shared by the band-limited speaker steps and the FM
// resampler's sinc kernel.
#pragma once

#include <cmath>

namespace pc {

// The modified Bessel function of the first kind, order 0 (its series).
inline double BesselI0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
  }
  return sum;
}

// The window's weight at u in -1..1 (0 outside) for shape `beta`.
inline double KaiserWindow(double u, double beta) {
  if (u <= -1.0 || u >= 1.0) return 0.0;
  return BesselI0(beta * std::sqrt(1.0 - u * u)) / BesselI0(beta);
}

}  // namespace pc
