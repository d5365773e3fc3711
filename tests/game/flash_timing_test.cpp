// The timing of the flashes, read from the trace: every pace in every
// sound mode, in a game the bot plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "game/color_pads.h"
#include "game/flashes.h"
#include "game/glinter_game.h"
#include "game_bot.h"
#include "gfx/pcx.h"
#include "machine/core/opl2_registers.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "support/ticks.h"

namespace {

using game_test::Bot;
using game_test::FrameWatch;
using game_test::Moment;
using game_test::Move;
using testing_support::TempFolder;
using testing_support::TestMachine;
using testing_support::TraceLine;

// One BIOS tick: 65,536 periods of the 1,193,182 Hz timer.
using testing_support::kTickMs;
constexpr double kSlackMs = 0.01;

double Ticks(double ms) { return ms / kTickMs; }

// A lit pad on the screen: from the frame that shows it lit to the frame
// that no longer does.
struct LitSpan {
  double from, to;
  int colour;
  double ms() const { return to - from; }
};

std::vector<LitSpan> LitSpans(const std::vector<FrameWatch::Shown>& shown) {
  std::vector<LitSpan> spans;
  int lit = 0;
  for (const auto& s : shown) {
    if (s.view.lit == lit) continue;
    if (lit != 0) spans.back().to = s.ms;
    if (s.view.lit != 0) spans.push_back({s.ms, 0, s.view.lit});
    lit = s.view.lit;
  }
  return spans;
}

double FirstShownAfter(const std::vector<FrameWatch::Shown>& shown, double ms,
                       int status) {
  for (const auto& s : shown) {
    if (s.ms >= ms && s.view.status == status) return s.ms;
  }
  return -1;
}

std::vector<TraceLine> Between(const std::vector<TraceLine>& lines, double from,
                               double to) {
  std::vector<TraceLine> out;
  for (const auto& l : lines) {
    if (l.ms >= from && l.ms < to) out.push_back(l);
  }
  return out;
}

int SpeakerHz(int colour) { return 700 - 100 * colour; }

struct Pace {
  int speed;
  int sound;
};

void PrintTo(const Pace& p, std::ostream* os) {
  *os << "Speed " << p.speed << ", Sound " << p.sound;
}

class FlashTiming : public ::testing::TestWithParam<Pace> {};

// Turn 1: steps of 1 and 2 colours repeated, a miss on the first colour of
// step 3. Turn 2 quits at its first answer. On screen: 1 + 1 + 2 + 2 + 3
// pad flashes, then 4 blinks, then the one flash of turn 2.
TEST_P(FlashTiming, LitDarkEchoBlinksAndBuzz) {
  if (!game_test::ArtReady()) GTEST_SKIP() << "GLINTER.DAT not built";
  const auto [speed, sound] = GetParam();
  TempFolder folder;
  folder.Write("GLINTER.NHS", game_test::UnbeatableTable());
  TestMachine m(game_test::GameScript());
  FrameWatch watch(m);
  Bot bot(m, [](const Moment& mo) {
    if (mo.turn == 2) return Move::kQuitYes;
    return mo.step == 3 ? Move::kWrong : Move::kRight;
  });
  ASSERT_EQ(m.Run([&] {
    init();
    GlinterGame(1, speed, sound, pc::kOplIndexPort);
  }),
            TestMachine::Ended::kReturned);
  ASSERT_EQ(bot.playbacks().size(), 2u);
  const std::vector<int> sequence = bot.playbacks()[0];
  ASSERT_EQ(sequence.size(), 3u);

  const std::vector<LitSpan> spans = LitSpans(watch.shown());
  ASSERT_EQ(spans.size(), 14u);
  const std::vector<TraceLine> tones = m.Events("tone");
  const std::vector<TraceLine> opl = m.Events("opl");

  // Playbacks: spans 0, 2-3, 6-8 (and 13 in turn 2).
  const std::vector<std::vector<size_t>> playbacks = {{0}, {2, 3}, {6, 7, 8}};
  for (const auto& playback : playbacks) {
    for (size_t k = 0; k < playback.size(); ++k) {
      const LitSpan& span = spans[playback[k]];
      SCOPED_TRACE("playback span " + std::to_string(playback[k]));
      EXPECT_EQ(span.colour, sequence[k]);
      EXPECT_NEAR(Ticks(span.ms()), speed, kSlackMs / kTickMs);
      // Dark until the next flash, or until the status says Ready.
      const double next = k + 1 < playback.size()
                              ? spans[playback[k + 1]].from
                              : FirstShownAfter(watch.shown(), span.to, 3);
      EXPECT_NEAR(Ticks(next - span.to), speed, kSlackMs / kTickMs);

      const auto sounds = Between(tones, span.from, span.to + kSlackMs);
      if (sound == 1) {
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0].event,
                  "tone " + std::to_string(SpeakerHz(span.colour)));
        EXPECT_NEAR(sounds[0].ms, span.from, kSlackMs);
        EXPECT_EQ(sounds[1].event, "tone off");
        EXPECT_NEAR(sounds[1].ms, span.to, kSlackMs);
      } else {
        EXPECT_TRUE(sounds.empty());
      }
      const auto writes = Between(opl, span.from, span.to);
      if (sound == 3) {
        // The note is struck on channel 1 while the pad is lit.
        bool key_on = false;
        for (const auto& w : writes) {
          unsigned reg = 0, value = 0;
          std::sscanf(w.event.c_str(), "opl %x %x", &reg, &value);
          key_on |= reg == 0xB0 && (value & 0x20) != 0;
        }
        EXPECT_TRUE(key_on);
      } else {
        EXPECT_TRUE(writes.empty());
      }
    }
  }

  // Echoes: spans 1, 4, 5. The key comes at any moment within a tick; the
  // pad then stays lit to the Speed-th tick edge (speaker and quiet), or
  // only while the FM note is struck.
  for (size_t e : {1u, 4u, 5u}) {
    SCOPED_TRACE("echo span " + std::to_string(e));
    const double ticks = Ticks(spans[e].ms());
    if (sound == 3) {
      EXPECT_GT(ticks, 0.0);
      EXPECT_LT(ticks, 1.0);
    } else {
      EXPECT_GT(ticks, speed - 1);
      EXPECT_LE(ticks, speed + kSlackMs / kTickMs);
    }
    const auto sounds = Between(tones, spans[e].from, spans[e].to + kSlackMs);
    EXPECT_EQ(sounds.size(), sound == 1 ? 2u : 0u);
  }
  EXPECT_EQ(spans[1].colour, sequence[0]);
  EXPECT_EQ(spans[4].colour, sequence[0]);
  EXPECT_EQ(spans[5].colour, sequence[1]);

  // The buzz, between the miss and the first blink.
  // From the Ready after the last playback: the miss key comes after it.
  const double miss_ms = FirstShownAfter(watch.shown(), spans[8].to, 3);
  const double blink_ms = spans[9].from;
  const auto buzz = Between(tones, miss_ms, blink_ms);
  if (sound == 1) {
    ASSERT_EQ(buzz.size(), 10u);
    for (size_t i = 0; i < 9; ++i) {
      EXPECT_EQ(buzz[i].event, "tone " + std::to_string(500 - 50 * i));
    }
    EXPECT_EQ(buzz[9].event, "tone off");
    // The first tone starts with the key, within a tick.
    EXPECT_GT(Ticks(buzz[1].ms - buzz[0].ms), 3.0);
    for (size_t i = 2; i <= 9; ++i) {
      EXPECT_NEAR(Ticks(buzz[i].ms - buzz[i - 1].ms), 4.0, kSlackMs / kTickMs);
    }
  } else {
    EXPECT_TRUE(buzz.empty());
  }
  if (sound == 3) {
    // The glide: seven F-number steps, low bytes 180 down to 0.
    std::vector<std::string> glide;
    for (const auto& w : Between(opl, miss_ms, blink_ms)) {
      if (w.event.compare(0, 7, "opl A0 ") == 0) glide.push_back(w.event);
    }
    EXPECT_EQ(glide, (std::vector<std::string>{
                         "opl A0 B4", "opl A0 96", "opl A0 78", "opl A0 5A",
                         "opl A0 3C", "opl A0 1E", "opl A0 00"}));
  }
  // Channel 1 gets its tone instrument back before the blinks, in every
  // mode.
  EXPECT_FALSE(Between(opl, miss_ms, blink_ms).empty());

  // Four silent blinks of the colour that was due, two ticks lit and two
  // dark; the first starts wherever the buzz left the tick.
  for (size_t b = 9; b < 13; ++b) {
    SCOPED_TRACE("blink span " + std::to_string(b));
    EXPECT_EQ(spans[b].colour, sequence[0]);
    if (b == 9) {
      EXPECT_GT(Ticks(spans[b].ms()), 1.0);
      EXPECT_LE(Ticks(spans[b].ms()), 2.0 + kSlackMs / kTickMs);
    } else {
      EXPECT_NEAR(Ticks(spans[b].ms()), 2.0, kSlackMs / kTickMs);
    }
    if (b < 12) {
      EXPECT_NEAR(Ticks(spans[b + 1].from - spans[b].to), 2.0,
                  kSlackMs / kTickMs);
    }
    EXPECT_TRUE(Between(tones, spans[b].from, spans[b].to).empty());
  }

  // Each step waits 19 ticks before its playback: from the prompt's click
  // (within a tick) or from the last echo.
  for (size_t echo_end : {1u, 5u}) {
    const double pause = Ticks(spans[echo_end + 1].from - spans[echo_end].to);
    EXPECT_GT(pause, 18.0);
    EXPECT_LE(pause, 19.0 + kSlackMs / kTickMs);
  }
}

INSTANTIATE_TEST_SUITE_P(PacesAndSounds, FlashTiming,
                         ::testing::Values(Pace{3, 1}, Pace{6, 1}, Pace{9, 1},
                                           Pace{3, 2}, Pace{6, 2}, Pace{9, 2},
                                           Pace{3, 3}, Pace{6, 3}, Pace{9, 3}),
                         [](const auto& info) {
                           return "Speed" + std::to_string(info.param.speed) +
                                  "Sound" + std::to_string(info.param.sound);
                         });

// A sound mode outside 1..3 plays like the quiet mode: no pad stays lit,
// no tone sounds. A code outside 2..5 in a sequence plays nothing at all.
struct OddCase {
  const char* name;
  int sound;
  std::vector<uint8_t> sequence;  // byte 0 unused
  int flashes;
};

void PrintTo(const OddCase& c, std::ostream* os) { *os << c.name; }

class OddFlashes : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddFlashes, PlayLikeQuiet) {
  if (!game_test::ArtReady()) GTEST_SKIP() << "GLINTER.DAT not built";
  const OddCase& c = GetParam();
  TestMachine m("10000 end\n");
  FrameWatch watch(m);
  double start = 0, after_flash = 0, after_echo = 0;
  ASSERT_EQ(m.Run([&] {
    init();
    DisplayDarkPads();
    Delay(1);
    start = m.NowMs();
    FlashColor(3, c.sequence.data(), static_cast<int>(c.sequence.size()) - 1,
               c.sound, 0);
    after_flash = m.NowMs();
    FlashChosenColor(c.sequence[1], c.sound, 0, 3);
    after_echo = m.NowMs();
    Delay(1);
  }),
            TestMachine::Ended::kReturned);
  EXPECT_EQ(LitSpans(watch.shown()).size(), static_cast<size_t>(c.flashes));
  EXPECT_EQ(game_test::Look(m.machine().frame()).lit, 0);
  EXPECT_TRUE(m.Events("tone").empty());
  EXPECT_TRUE(m.Events("opl").empty());
  EXPECT_NEAR(Ticks(after_flash - start), 6.0 * (c.flashes - 1), 1e-3);
  EXPECT_NEAR(Ticks(after_echo - after_flash), 3.0, 1e-3);
}

const OddCase kOddCases[] = {
    {"SoundZero", 0, {0, 2, 3}, 3},
    {"SoundSeven", 7, {0, 5, 5}, 3},
    {"QuietSkipsCodesOutsideTheColours", 2, {0, 4, 9, 1, 6, 2}, 3},
};

INSTANTIATE_TEST_SUITE_P(Modes, OddFlashes, ::testing::ValuesIn(kOddCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
