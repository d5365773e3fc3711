// The two voices at the same volume: a colour played on the PC speaker
// and the same colour on the FM card must sound about equally loud, so
// that switching the sound option does not jump in loudness.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_measure.h"
#include "platform/platform.h"
#include "sound/opl_voice.h"
#include "sound/tones.h"

namespace sound_test {
namespace {

using testing_support::TestMachine;

// A colour sounds for about a quarter of a second in a playback.
constexpr double kHeardMs = 250.0;

double Decibels(double rms) { return 20.0 * std::log10(rms / 32767.0); }

TEST(LoudnessBalance, SpeakerAndFmColoursWithinOneDecibelRms) {
  TestMachine m("60000 end\n");
  std::vector<double> speaker_on;
  std::vector<double> fm_on;
  m.Run([&] {
    for (int color = 2; color <= 5; ++color) {
      Delay(1);
      speaker_on.push_back(m.NowMs());
      ToneOn(ColorSpeakerHz(color));
      Delay(5);
      ToneOff();
    }
    SBChannelOneInit();
    for (int color = 2; color <= 5; ++color) {
      Delay(1);
      // The key-on is the fourth port write, 30 ms into SBOne.
      fm_on.push_back(m.NowMs() + 30.0);
      SBOne(ColorFmNote(color));
      Delay(8);
    }
  });
  const std::vector<int16_t> s = Render(m, m.NowMs(), "loudness_balance");
  for (size_t i = 0; i < speaker_on.size(); ++i) {
    const double speaker = Decibels(Rms(s, SampleAtMs(speaker_on[i]),
                                        SampleAtMs(speaker_on[i] + kHeardMs)));
    const double fm =
        Decibels(Rms(s, SampleAtMs(fm_on[i]), SampleAtMs(fm_on[i] + kHeardMs)));
    EXPECT_NEAR(fm, speaker, 1.0) << "colour " << i + 2 << ": speaker "
                                  << speaker << " dBFS, FM " << fm << " dBFS";
  }
}

}  // namespace
}  // namespace sound_test
