// The speaker as the player hears it: pitches, where tones start and stop,
// and the tones the machine must ignore.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_measure.h"
#include "machine/core/machine_facts.h"
#include "platform/platform.h"
#include "sound/tones.h"

namespace sound_test {
namespace {

using testing_support::TestMachine;

constexpr const char* kScript = "60000 end\n";

// The four colour tones, each held for 4 ticks after a tick edge.
struct HeldTone {
  int color;
  double on_ms;
  double off_ms;
};

class SpeakerColours : public ::testing::Test {
 protected:
  void SetUp() override {
    m.Run([&] {
      Delay(1);
      for (int color = 2; color <= 5; ++color) {
        const double on = m.NowMs();
        ToneOn(ColorSpeakerHz(color));
        Delay(4);
        const double off = m.NowMs();
        ToneOff();
        Delay(2);
        tones.push_back({color, on, off});
      }
    });
    samples = Render(m, m.NowMs() + 100, "speaker_colours");
  }
  TestMachine m{kScript};
  std::vector<HeldTone> tones;
  std::vector<int16_t> samples;
};

TEST_F(SpeakerColours, EachToneHasItsPitch) {
  const double expected_hz[] = {500, 400, 300, 200};
  for (const HeldTone& tone : tones) {
    const double want = expected_hz[tone.color - 2];
    // The steady middle of the tone, clear of its edges.
    const double hz = MeasurePitch(samples, SampleAtMs(tone.on_ms + 20),
                                   SampleAtMs(tone.off_ms - 20));
    EXPECT_NEAR(hz, want, want * 0.005) << "colour " << tone.color;
  }
}

TEST_F(SpeakerColours, TonesStartAndStopOnTheirTickEdges) {
  const int threshold = static_cast<int>(0.3 * 0.25 * 32767);
  for (const HeldTone& tone : tones) {
    // The tone calls come straight after Delay, at a BIOS tick edge.
    const int64_t on_ns = std::llround(tone.on_ms * 1e6);
    const int64_t off_ns = std::llround(tone.off_ms * 1e6);
    EXPECT_EQ(m.machine().NextTickEdgeNs(on_ns - 1), on_ns);
    EXPECT_EQ(m.machine().NextTickEdgeNs(off_ns - 1), off_ns);
    const int64_t on_sample = SampleAtMs(tone.on_ms);
    const int64_t off_sample = SampleAtMs(tone.off_ms);
    // Sound begins on the sample of the tone-on call...
    EXPECT_NEAR(AsDouble(FirstAtLeast(samples, on_sample - 40, threshold)),
                AsDouble(on_sample), 1)
        << "colour " << tone.color;
    // ... and is gone from the sample of the tone-off call, bar the
    // band-limited edge's own few samples of ringing.
    const int64_t last = LastAtLeast(samples, off_sample + 40, threshold);
    EXPECT_LE(last, off_sample + 1) << "colour " << tone.color;
    EXPECT_GE(last, off_sample - 200) << "colour " << tone.color;
    EXPECT_LT(MaxStep(samples, off_sample + 20, off_sample + 2000), 20)
        << "colour " << tone.color;
  }
}

TEST_F(SpeakerColours, LevelIsComfortableAndClean) {
  for (const HeldTone& tone : tones) {
    const int64_t from = SampleAtMs(tone.on_ms), to = SampleAtMs(tone.off_ms);
    // About -12 dBFS peak: loud enough, far from clipping.
    const int peak = Peak(samples, from, to);
    EXPECT_GT(peak, 0.2 * 32767) << "colour " << tone.color;
    EXPECT_LT(peak, 0.35 * 32767) << "colour " << tone.color;
  }
}

// A naive square wave sampled at 48 kHz folds its harmonics back into the
// band as a whistle under and between the real harmonics (about -40 dB
// here). Band-limited edges keep everything but the harmonics far below.
TEST(SpeakerAliasing, NoWhistleBelowTheTone) {
  TestMachine m(kScript);
  m.Run([] {
    Delay(1);
    ToneOn(470);  // divisor 2538: 470.13 Hz, 102.1 samples a period
    Delay(10);
    ToneOff();
  });
  const std::vector<int16_t> s = Render(m, m.NowMs() + 50, "speaker_470");
  const auto tone = m.Events("tone 470");
  ASSERT_EQ(tone.size(), 1u);
  const int64_t from = SampleAtMs(tone[0].ms + 50);
  const int64_t n = 16384;
  // The energy of the signal in each DFT bin below the fundamental, next
  // to that of the fundamental: aliases of a naive square sit there at
  // about -30 dB; band-limited edges leave them under -70 dB.
  auto bin_power = [&](double hz) {
    double re = 0, im = 0;
    for (int64_t i = 0; i < n; ++i) {
      const double w =
          0.5 - 0.5 * std::cos(2 * M_PI * AsDouble(i) / AsDouble(n - 1));
      const double v = s[static_cast<size_t>(from + i)] * w;
      re += v * std::cos(2 * M_PI * hz * AsDouble(i) / kRate);
      im -= v * std::sin(2 * M_PI * hz * AsDouble(i) / kRate);
    }
    return re * re + im * im;
  };
  const double f0 = 1193182.0 / 2538;
  const double fundamental = bin_power(f0);
  double worst = 0;
  for (double hz = 40; hz < f0 - 30; hz += kRate / n) {
    worst = std::max(worst, bin_power(hz));
  }
  // Between the 1st and 3rd harmonics (no even harmonics in a square).
  for (double hz = f0 + 30; hz < 3 * f0 - 30; hz += kRate / n) {
    worst = std::max(worst, bin_power(hz));
  }
  EXPECT_LT(10 * std::log10(worst / fundamental), -70.0);
}

TEST(SpeakerIgnores, TonesOf18HzOrLessChangeNothing) {
  struct Case {
    const char* name;
    int before;  // tone sounding before the call, 0 for none
    int hz;
    bool changes;
  };
  const Case cases[] = {
      {"18 Hz from silence", 0, 18, false},
      {"0 Hz from silence", 0, 0, false},
      {"negative from silence", 0, -5, false},
      {"18 Hz over 500 Hz", 500, 18, false},
      {"1 Hz over 300 Hz", 300, 1, false},
      {"19 Hz from silence", 0, 19, true},
      {"19 Hz over 500 Hz", 500, 19, true},
  };
  for (const Case& c : cases) {
    TestMachine m(kScript);
    m.Run([&] {
      Delay(1);
      if (c.before) ToneOn(c.before);
      Delay(2);
      ToneOn(c.hz);
      Delay(4);
    });
    const size_t events_before = c.before ? 1 : 0;
    EXPECT_EQ(m.sound().size(), events_before + (c.changes ? 1 : 0)) << c.name;
    EXPECT_EQ(m.Events("tone").size(), events_before + (c.changes ? 1 : 0))
        << c.name;
    // What is heard after the call: the earlier tone, or silence.
    const std::vector<int16_t> s = Render(m, m.NowMs(), "ignored");
    const int64_t end = SampleCount(s);
    const int64_t from = end - SampleAtMs(150);
    if (c.changes) {
      EXPECT_NEAR(MeasurePitch(s, from, end, 15, 2000),
                  1193182.0 / (1193182 / c.hz), 0.005 * c.hz)
          << c.name;
    } else if (c.before) {
      EXPECT_NEAR(MeasurePitch(s, from, end), c.before, c.before * 0.005)
          << c.name;
    } else {
      EXPECT_EQ(Peak(s, 0, end), 0) << c.name;
    }
  }
}

}  // namespace
}  // namespace sound_test

namespace sound_test {
namespace {

// The miss buzz of the speaker (the game loop's sweep, 500 Hz down to
// 100 Hz, four ticks a step): the low steps keep their pitch and their
// level through the speaker's high-pass.
TEST(SpeakerSweep, EveryStepDownTo100HzKeepsPitchAndLevel) {
  TestMachine m(kScript);
  std::vector<std::pair<int, double>> steps;
  m.Run([&] {
    Delay(1);
    for (int hz = 500; hz >= 100; hz -= 50) {
      steps.emplace_back(hz, m.NowMs());
      ToneOn(hz);
      Delay(4);
    }
    steps.emplace_back(0, m.NowMs());
    ToneOff();
    Delay(2);
  });
  const std::vector<int16_t> s = Render(m, m.NowMs(), "speaker_buzz");
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    const int hz = steps[i].first;
    const int64_t from = SampleAtMs(steps[i].second);
    const int64_t to = SampleAtMs(steps[i + 1].second);
    const double exact = 1193182.0 / (1193182 / hz);
    EXPECT_NEAR(MeasurePitch(s, from + 480, to - 480, 50, 2000), exact,
                exact * 0.005)
        << hz << " Hz";
    EXPECT_GT(Rms(s, from, to), 0.8 * 0.25 * 32767) << hz << " Hz";
  }
  // After tone off only the cone's slow settling (a few hertz, inaudible)
  // is left: no edge, no tone.
  const int64_t off = SampleAtMs(steps.back().second);
  EXPECT_LT(MaxStep(s, off + 20, SampleCount(s)), 20);
  EXPECT_LT(Peak(s, off + SampleAtMs(80), SampleCount(s)), 0.02 * 32767);
}

}  // namespace
}  // namespace sound_test

namespace sound_test {
namespace {

TEST(SpeakerUltrasonic, ToneAboveHearingIsSilence) {
  TestMachine m(kScript);
  m.Run([] {
    Delay(1);
    ToneOn(30000);  // divisor 39: 30.6 kHz, past what the output can carry
    Delay(4);
    ToneOff();
  });
  ASSERT_EQ(m.sound().size(), 2u);
  const std::vector<int16_t> s = Render(m, m.NowMs(), "ultrasonic");
  EXPECT_EQ(Peak(s, 0, SampleCount(s)), 0);
}

}  // namespace
}  // namespace sound_test
