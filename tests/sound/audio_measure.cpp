/*
 * Measures pitch, level and onsets on 16-bit samples, and gets such samples from a machine's sound
 * events or from a WAV file. The range helpers clip their bounds to the vector before indexing, so
 * a caller may pass positions outside it. Pitch is found in two stages: a scan of whole-sample
 * lags for the first strong peak, then an interpolation around it and around a multiple of it.
 */
#include "audio_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "machine/core/audio/sound_events.h"

namespace sound_test {
namespace {

// Element i of v, for the signed sample positions used below; every caller
// keeps 0 <= i < v.size().
template <class T>
const T& At(const std::vector<T>& v, int64_t i) {
  return v[static_cast<size_t>(i)];
}
template <class T>
T& At(std::vector<T>& v, int64_t i) {
  return v[static_cast<size_t>(i)];
}
template <class T>
int64_t Size(const std::vector<T>& v) {
  return static_cast<int64_t>(v.size());
}

// Divides by the energy of both overlapping stretches, so the result lies between -1 and 1
// whatever the loudness or the overlap's length. Silence, or a lag that leaves no overlap, gives
// 0.
double Correlation(const std::vector<double>& x, int lag) {
  double xy = 0, xx = 0, yy = 0;
  const int n = static_cast<int>(x.size()) - lag;
  for (int i = 0; i < n; ++i) {
    xy += At(x, i) * At(x, i + lag);
    xx += At(x, i) * At(x, i);
    yy += At(x, i + lag) * At(x, i + lag);
  }
  return (xx > 0 && yy > 0) ? xy / std::sqrt(xx * yy) : 0.0;
}

// The peak of the correlation near `lag`, to a fraction of a sample.
double PeakNear(const std::vector<double>& x, double lag, int reach) {
  int best = -1;
  double best_r = -2;
  for (int l = static_cast<int>(lag) - reach;
       l <= static_cast<int>(lag) + reach; ++l) {
    // Keeps both neighbours of the best lag usable below: best - 1 is at least 0, and best + 1
    // still overlaps by two samples or more.
    if (l < 1 || l + 2 >= static_cast<int>(x.size())) continue;
    const double r = Correlation(x, l);
    if (r > best_r) best_r = r, best = l;
  }
  if (best < 0) return 0;
  const double a = Correlation(x, best - 1), b = best_r,
               c = Correlation(x, best + 1);
  // The top of the parabola through the three points: a = 0.8, b = 1.0, c = 0.9 give 0.5 * -0.1 /
  // -0.3, about 0.17 of a sample to the right of best.
  const double denom = a - 2 * b + c;
  return best + (denom != 0 ? 0.5 * (a - c) / denom : 0.0);
}

}  // namespace

double MeasurePitch(const std::vector<int16_t>& s, int64_t from, int64_t to,
                    double fmin, double fmax) {
  from = std::max<int64_t>(from, 0);
  to = std::min<int64_t>(to, static_cast<int64_t>(s.size()));
  if (to - from < 64) return 0;
  std::vector<double> x(s.data() + from, s.data() + to);
  // A constant offset would correlate with itself at every lag and hide the period, so the mean
  // goes first.
  double mean = 0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  for (double& v : x) v -= mean;
  // With the default limits the lags run from 48000 / 2000 = 24 to 48000 / 60 = 800. The cap at
  // half the stretch leaves at least half of it overlapping.
  const int min_lag = static_cast<int>(kRate / fmax);
  const int max_lag = std::min<int>(static_cast<int>(kRate / fmin),
                                    static_cast<int>(x.size()) / 2);
  std::vector<double> r(static_cast<size_t>(max_lag + 2), 0.0);
  double top = 0;
  // The lag max_lag + 1 is computed only as the right neighbour of the last candidate, and does
  // not count towards top.
  for (int l = min_lag; l <= max_lag + 1; ++l) {
    At(r, l) = Correlation(x, l);
    if (l <= max_lag) top = std::max(top, At(r, l));
  }
  if (top < 0.5) return 0;
  // The first clear peak is the period (later ones are its multiples).
  int lag = 0;
  // Starts one past min_lag so that the left neighbour has been computed. For a period of 100,
  // lags 100, 200 and 300 all peak near top; the neighbour tests reject the slope leading up to
  // 100, and the break keeps the multiples out.
  for (int l = min_lag + 1; l <= max_lag; ++l) {
    if (At(r, l) >= 0.9 * top && At(r, l) >= At(r, l - 1) &&
        At(r, l) >= At(r, l + 1)) {
      lag = l;
      break;
    }
  }
  if (lag == 0) return 0;
  double period = PeakNear(x, lag, 1);
  // Refine over many periods: the fraction of a sample is divided by them.
  const int periods =
      static_cast<int>(static_cast<double>(x.size() / 2) / period);
  // For 4800 samples and a period of 100.2, this looks near 23 * 100.2 = 2304.6 and divides by 23.
  // The reach of 2 allows for the first estimate's error, which the multiplication enlarges.
  if (periods > 1) period = PeakNear(x, period * periods, 2) / periods;
  return kRate / period;
}

int64_t FirstAtLeast(const std::vector<int16_t>& s, int64_t from,
                     int threshold) {
  for (int64_t i = std::max<int64_t>(from, 0);
       i < static_cast<int64_t>(s.size()); ++i) {
    if (std::abs(At(s, i)) >= threshold) return i;
  }
  return -1;
}

int64_t LastAtLeast(const std::vector<int16_t>& s, int64_t to, int threshold) {
  for (int64_t i = std::min<int64_t>(to, Size(s)) - 1; i >= 0; --i) {
    if (std::abs(At(s, i)) >= threshold) return i;
  }
  return -1;
}

int Peak(const std::vector<int16_t>& s, int64_t from, int64_t to) {
  int peak = 0;
  for (int64_t i = std::max<int64_t>(from, 0);
       i < std::min<int64_t>(to, Size(s)); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(At(s, i))));
  }
  return peak;
}

int MaxStep(const std::vector<int16_t>& s, int64_t from, int64_t to) {
  int step = 0;
  // Starts at 1 because each sample is compared with the one before it; the step from sample from
  // - 1 into the range therefore counts.
  for (int64_t i = std::max<int64_t>(from, 1);
       i < std::min<int64_t>(to, Size(s)); ++i) {
    step = std::max(step, std::abs(At(s, i) - At(s, i - 1)));
  }
  return step;
}

double Rms(const std::vector<int16_t>& s, int64_t from, int64_t to) {
  double sum = 0;
  int64_t n = 0;
  for (int64_t i = std::max<int64_t>(from, 0);
       i < std::min<int64_t>(to, Size(s)); ++i, ++n) {
    sum += static_cast<double>(At(s, i)) * At(s, i);
  }
  // An empty range gives 0 rather than a division by zero.
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

int64_t SampleAtMs(double ms) {
  return pc::AudioSampleAt(static_cast<int64_t>(std::llround(ms * 1e6)));
}

std::vector<int16_t> Render(testing_support::TestMachine& m, double end_ms,
                            const std::string& name) {
  const int64_t end_ns = static_cast<int64_t>(std::llround(end_ms * 1e6));
  if (const char* dir = std::getenv("GLINTER_SOUND_WAVS")) {
    pc::RenderWavFile(std::string(dir) + "/" + name + ".wav", m.sound(),
                      end_ns);
  }
  return pc::RenderSamples(m.sound(), end_ns);
}

std::vector<int16_t> ReadWav(const std::string& path, int& rate) {
  std::vector<int16_t> out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  std::vector<uint8_t> bytes;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 |
                                 bytes[at + 2] << 16 | bytes[at + 3] << 24);
  };
  auto u16 = [&](size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
  };
  // The length test must come first: the comparisons and u32 after it read header bytes without
  // checking. The RIFF size excludes its own first 8 bytes, so a file of 1044 bytes must say 1036.
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 ||
      u32(4) != bytes.size() - 8) {
    return out;
  }
  // Walk the chunks: fmt must say PCM, mono, 16 bits.
  size_t at = 12;
  bool format_ok = false;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = u32(at + 4);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      // Offsets count from the chunk's start, its 8-byte header included: format tag at 8,
      // channels at 10, rate at 12, bits per sample at 22.
      format_ok = u16(at + 8) == 1 && u16(at + 10) == 1 && u16(at + 22) == 16;
      rate = static_cast<int>(u32(at + 12));
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && format_ok &&
               at + 8 + size <= bytes.size()) {
      for (uint32_t i = 0; i < size / 2; ++i) {
        out.push_back(static_cast<int16_t>(u16(at + 8 + 2 * i)));
      }
      return out;
    }
    at += 8 + size;
  }
  return out;
}

}  // namespace sound_test
