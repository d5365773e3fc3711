// A played-back sequence as the player hears it: each colour's pitch at
// its own time, on the speaker and on the FM voice.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "audio_measure.h"
#include "game/flashes.h"
#include "machine/core/opl2_registers.h"
#include "platform/platform.h"
#include "sound/opl_voice.h"
#include "sound/tones.h"

namespace sound_test {
namespace {

using testing_support::TestMachine;

double FmHz(int color) {
  return (256 + ColorFmNote(color)) * 49716.0 / 65536.0 * 0.5;
}

TEST(FlashSequence, EachColourSoundsAtItsPitchOnItsTick) {
  struct Case {
    const char* name;
    int sound;  // 1 speaker, 3 FM
  };
  const uint8_t sequence[] = {0, 2, 5, 3, 4, 2};  // positions 1..5
  const int run = 5, speed = 3;
  for (const Case c : {Case{"speaker", 1}, Case{"fm", 3}}) {
    TestMachine m("fm yes\n60000 end\n");
    int64_t first_edge = 0;
    m.Run([&] {
      SBChannelOneInit();
      Delay(1);
      first_edge = m.machine().NowNs();
      FlashColor(speed, sequence, run, c.sound, pc::kOplIndexPort);
      Delay(10);
    });
    const std::vector<int16_t> s =
        Render(m, m.NowMs(), std::string("flashes_") + c.name);
    // Flash k lights on the tick edge 2 * speed * k ticks after the first.
    int64_t edge = first_edge;
    for (int k = 1; k <= run; ++k) {
      const int color = sequence[k];
      const int64_t lit = SampleAtMs(static_cast<double>(edge) / 1e6);
      if (c.sound == 1) {
        EXPECT_NEAR(static_cast<double>(FirstAtLeast(s, lit - 100, 2000)),
                    static_cast<double>(lit), 1)
            << "flash " << k;
        const double hz = ColorSpeakerHz(color);
        EXPECT_NEAR(
            MeasurePitch(s, lit + 480, lit + SampleAtMs(speed * 54.9) - 480),
            hz, hz * 0.005)
            << "flash " << k;
      } else {
        // The key goes on 30 ms into SBOne; the note before still rings
        // out softly under the new one.
        const int64_t key_on = lit + SampleAtMs(30);
        EXPECT_NEAR(
            MeasurePitch(s, key_on + 480, key_on + SampleAtMs(120), 50, 1000),
            FmHz(color), FmHz(color) * 0.01)
            << "flash " << k;
      }
      for (int t = 0; t < 2 * speed; ++t)
        edge = m.machine().NextTickEdgeNs(edge);
    }
  }
}

}  // namespace
}  // namespace sound_test
