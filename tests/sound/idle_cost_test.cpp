// What the mixer costs in silence: after each kind of sound every state
// comes to rest within a bounded time, and from then on minutes of silence
// cost nothing per second (no sample filtered one by one, no FM core
// sample computed) and come out as exact zeros.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/core/audio/sound_mixer.h"
#include "machine/core/machine_facts.h"
#include "support/tone_instrument.h"

namespace sound_test {
namespace {

using Kind = pc::MixEvent::Kind;

pc::MixEvent SpeakerAt(int64_t sample, int divisor) {
  return {Kind::kSpeaker, 0, 0, divisor, sample};
}

pc::MixEvent OplAt(int64_t sample, uint8_t reg, uint8_t value) {
  return {Kind::kOpl, reg, value, 0, sample};
}

// The game's tone instrument on channel 1 (a struck note that releases
// slowly, release rate 3 on the carrier), one note keyed on and off.
std::vector<pc::MixEvent> StruckFmNote() {
  const int64_t on = pc::kAudioRate / 10;
  std::vector<pc::MixEvent> events;
  for (const OplRegisterValue& w : testing_support::kToneInstrument) {
    events.push_back(OplAt(0, w.reg, w.value));
  }
  events.push_back(OplAt(on, 0xA0, 151));
  events.push_back(OplAt(on, 0xB0, 0x31));  // key on, block 4
  events.push_back(OplAt(on + pc::kAudioRate / 4, 0xB0, 0x11));
  return events;
}

// A colour's speaker tone for a quarter second.
std::vector<pc::MixEvent> SpeakerTone() {
  const int64_t on = pc::kAudioRate / 10;
  return {SpeakerAt(on, pc::SpeakerDivisor(300)),
          SpeakerAt(on + pc::kAudioRate / 4, 0)};
}

TEST(MixerIdleCost, SilenceAfterASoundCostsNothingForMinutes) {
  struct Case {
    std::string name;
    std::vector<pc::MixEvent> sound;
    int rest_within_seconds;  // the sound's own tail, with a margin
  };
  const Case cases[] = {
      // The high-pass settles within two seconds.
      {"speaker tone", SpeakerTone(), 3},
      // The carrier's release takes about nine seconds to full attenuation.
      {"FM note", StruckFmNote(), 12},
  };
  constexpr int kMinutes = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::SoundMixer mixer;
    for (const pc::MixEvent& event : c.sound) mixer.Schedule(event);
    std::vector<int16_t> second(static_cast<size_t>(pc::kAudioRate));
    bool sounded = false;
    int rested_at = -1;
    for (int s = 0; s < kMinutes * 60; ++s) {
      const pc::SoundMixer::Work before = mixer.work();
      mixer.Render(second.data(), pc::kAudioRate);
      const pc::SoundMixer::Work after = mixer.work();
      const bool zeros = std::all_of(second.begin(), second.end(),
                                     [](int16_t x) { return x == 0; });
      if (!zeros) sounded = true;
      if (rested_at < 0) {
        if (mixer.Idle()) rested_at = s;
        continue;
      }
      // At rest: every later second is exact silence and costs nothing.
      ASSERT_TRUE(mixer.Idle()) << "second " << s;
      ASSERT_TRUE(zeros) << "second " << s;
      ASSERT_EQ(after.filtered_samples, before.filtered_samples)
          << "second " << s;
      ASSERT_EQ(after.fm_core_samples, before.fm_core_samples)
          << "second " << s;
    }
    EXPECT_TRUE(sounded);
    ASSERT_GE(rested_at, 0)
        << "never came to rest in " << kMinutes << " minutes";
    EXPECT_LT(rested_at, c.rest_within_seconds);
  }
}

}  // namespace
}  // namespace sound_test
