// Measurements on rendered audio, as a listener with an oscilloscope
// would take them: pitch, onsets, loudness.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_machine.h"

namespace sound_test {

constexpr double kRate = 48000.0;

// The fundamental frequency of samples [from, to), by autocorrelation,
// refined over as many periods as the stretch holds. 0 when no period
// between fmin and fmax stands out.
double MeasurePitch(const std::vector<int16_t>& s, int64_t from, int64_t to,
                    double fmin = 60.0, double fmax = 2000.0);

// The first sample at or after `from` whose magnitude reaches `threshold`,
// or -1.
int64_t FirstAtLeast(const std::vector<int16_t>& s, int64_t from,
                     int threshold);

// The last sample before `to` whose magnitude reaches `threshold`, or -1.
int64_t LastAtLeast(const std::vector<int16_t>& s, int64_t to, int threshold);

// Largest magnitude in [from, to).
int Peak(const std::vector<int16_t>& s, int64_t from, int64_t to);

// Largest change from one sample to the next in [from, to): what is left
// of any audible content once the slow drift is set aside.
int MaxStep(const std::vector<int16_t>& s, int64_t from, int64_t to);

// Root mean square in [from, to).
double Rms(const std::vector<int16_t>& s, int64_t from, int64_t to);

// Sample index of a machine time in ms.
int64_t SampleAtMs(double ms);

// How many samples `s` holds, as the signed positions the helpers take.
inline int64_t SampleCount(const std::vector<int16_t>& s) {
  return static_cast<int64_t>(s.size());
}

// A sample position or a time in ns as a double, for EXPECT_NEAR: exact
// below 2^53, far beyond any run of the tests.
inline double AsDouble(int64_t v) { return static_cast<double>(v); }

// Renders what the machine played from time 0 to `end_ms` (the test's
// sound events), and writes it to $GLINTER_SOUND_WAVS/<name>.wav when that
// variable names a folder, to listen to.
std::vector<int16_t> Render(testing_support::TestMachine& m, double end_ms,
                            const std::string& name);

// A whole WAV file's samples (16-bit mono PCM); sets rate. Empty on error.
std::vector<int16_t> ReadWav(const std::string& path, int& rate);

}  // namespace sound_test
