// The FM voice: what the game writes to the card, when, and what the card
// then plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "audio_measure.h"
#include "machine/core/opl2_registers.h"
#include "platform/platform.h"
#include "sound/opl_voice.h"
#include "sound/tones.h"
#include "support/tone_instrument.h"

namespace sound_test {
namespace {

using testing_support::TestMachine;
using testing_support::TraceLine;

constexpr const char* kScript = "60000 end\n";

struct OplWrite {
  double ms;
  int reg;
  int value;
};

std::vector<OplWrite> OplWrites(const TestMachine& m) {
  std::vector<OplWrite> out;
  for (const TraceLine& line : m.Events("opl ")) {
    unsigned reg = 0, value = 0;
    std::sscanf(line.event.c_str(), "opl %x %x", &reg, &value);
    out.push_back({line.ms, static_cast<int>(reg), static_cast<int>(value)});
  }
  return out;
}

std::vector<std::pair<int, int>> RegisterValues(
    const std::vector<OplWrite>& w) {
  std::vector<std::pair<int, int>> out;
  for (const OplWrite& x : w) out.emplace_back(x.reg, x.value);
  return out;
}

TEST(ChannelOneInit, TenInstrumentWritesTwoMillisecondsApart) {
  TestMachine m(kScript);
  double start = 0, end = 0;
  m.Run([&] {
    start = m.NowMs();
    SBChannelOneInit();
    end = m.NowMs();
  });
  const std::vector<OplWrite> writes = OplWrites(m);
  std::vector<std::pair<int, int>> want;
  for (const OplRegisterValue& w : testing_support::kToneInstrument) {
    want.emplace_back(w.reg, w.value);
  }
  EXPECT_EQ(RegisterValues(writes), want);
  // 1 ms after the index write, then the value, then 1 ms more.
  for (size_t i = 0; i < writes.size(); ++i) {
    EXPECT_NEAR(writes[i].ms - start, 1.0 + 2.0 * static_cast<double>(i), 1e-6)
        << "write " << i;
  }
  EXPECT_NEAR(end - start, 20.0, 1e-6);
}

TEST(SbOne, KeyOnForTwentyMillisecondsInAFiftyMillisecondCall) {
  struct Case {
    int note;
    int low_byte;
  };
  // Only the low byte of the note reaches the chip.
  const Case cases[] = {
      {1, 0x01}, {226, 0xE2}, {300, 0x2C}, {44, 0x2C}, {-1, 0xFF}};
  for (const Case& c : cases) {
    TestMachine m(kScript);
    double start = 0, end = 0;
    m.Run([&] {
      start = m.NowMs();
      SBOne(c.note);
      end = m.NowMs();
    });
    const std::vector<OplWrite> w = OplWrites(m);
    const std::vector<std::pair<int, int>> want = {
        {0xA0, c.low_byte}, {0xB0, 0x31}, {0xB0, 0x11}};
    ASSERT_EQ(RegisterValues(w), want) << "note " << c.note;
    EXPECT_NEAR(w[0].ms - start, 10.0, 1e-6);
    EXPECT_NEAR(w[1].ms - start, 30.0, 1e-6);
    EXPECT_NEAR(w[2].ms - w[1].ms, 20.0, 1e-6) << "key-on time";
    EXPECT_NEAR(end - start, 50.0, 1e-6) << "returns right after key off";
  }
}

TEST(FmVoiceWithoutCard, OnlyThePausesRemain) {
  struct Case {
    const char* name;
    void (*call)();
    double ms;
  };
  const Case cases[] = {
      {"SBChannelOneInit", [] { SBChannelOneInit(); }, 20.0},
      {"SBOne", [] { SBOne(ColorFmNote(3)); }, 50.0},
  };
  for (const Case& c : cases) {
    TestMachine m("fm no\n60000 end\n");
    double start = 0, end = 0;
    m.Run([&] {
      start = m.NowMs();
      c.call();
      end = m.NowMs();
    });
    EXPECT_NEAR(end - start, c.ms, 1e-6) << c.name;
    EXPECT_TRUE(m.Events("opl").empty()) << c.name;
    EXPECT_TRUE(m.sound().empty()) << c.name;
  }
}

TEST(WrongResponse, InstrumentThenSevenStepGlideWithTheKeyHeld) {
  TestMachine m(kScript);
  double start = 0, end = 0;
  m.Run([&] {
    Delay(1);
    start = m.NowMs();
    WrongResponse(pc::kOplIndexPort);
    end = m.NowMs();
  });
  const std::vector<OplWrite> w = OplWrites(m);
  ASSERT_EQ(w.size(), 11u + 7 * 2 + 1);
  const std::vector<std::pair<int, int>> instrument = {
      {0x20, 0x20}, {0x40, 0x07}, {0x60, 0xF0}, {0x80, 0x4D},
      {0xC0, 0x00}, {0xE0, 0x00}, {0x23, 0x20}, {0x43, 0x02},
      {0x63, 0xF0}, {0x83, 0x4D}, {0xE3, 0x00}};
  EXPECT_EQ(RegisterValues({w.begin(), w.begin() + 11}), instrument);
  // Each instrument value follows its index by 10 ms, 20 ms per register.
  for (size_t i = 0; i < 11; ++i) {
    EXPECT_NEAR(w[i].ms - start, 10.0 + 20.0 * static_cast<double>(i), 1e-6)
        << "register " << i;
  }
  // Glide: F-number 256 + t, t = 180 down to 0 by 30; the key-on value is
  // rewritten at each step and never cleared in between.
  double previous_key_on = 0;
  for (int step = 0; step < 7; ++step) {
    const OplWrite& low = w[static_cast<size_t>(11 + 2 * step)];
    const OplWrite& key = w[static_cast<size_t>(12 + 2 * step)];
    EXPECT_EQ(low.reg, 0xA0);
    EXPECT_EQ(256 + low.value, 436 - 30 * step) << "step " << step;
    EXPECT_EQ(key.reg, 0xB0);
    EXPECT_EQ(key.value, 0x31) << "step " << step;
    EXPECT_NEAR(key.ms - low.ms, 20.0, 1e-6);
    if (step > 0) {
      // Delay(2) after the key-on value, then 30 ms of writes: a step
      // every 2 ticks (the first of them partial) plus 30 ms.
      const double gap = key.ms - previous_key_on;
      EXPECT_GT(gap, 30.0 + 54.9) << "step " << step;
      EXPECT_LE(gap, 30.0 + 2 * 54.93) << "step " << step;
    }
    previous_key_on = key.ms;
  }
  EXPECT_EQ(w.back().reg, 0xB0);
  EXPECT_EQ(w.back().value, 0x11);
  // 10 ms wait, the index, 10 ms, the key-off value, and back at once.
  EXPECT_NEAR(w.back().ms - static_cast<double>(m.machine().NextTickEdgeNs(
                                std::llround(previous_key_on * 1e6))) /
                                1e6,
              40.0, 54.93 + 1e-6);
  EXPECT_NEAR(end, w.back().ms, 1e-6);
  EXPECT_GT(end - start, 800.0);
  EXPECT_LT(end - start, 1200.0);
}

TEST(WrongResponse, AddressZeroWritesNothingAndReturnsAtOnce) {
  TestMachine m(kScript);
  double start = -1, end = -2;
  m.Run([&] {
    Delay(1);
    start = m.NowMs();
    WrongResponse(0);
    end = m.NowMs();
  });
  EXPECT_TRUE(m.Events("opl").empty());
  EXPECT_TRUE(m.sound().empty());
  EXPECT_EQ(start, end);
}

// The chip's pitch: F-number * 49716 / 2^(20 - block), times the
// multiplier; block 4 and multiplier 1/2 here.
double FmNoteHz(int fnumber) { return fnumber * 49716.0 / 65536.0 * 0.5; }

TEST(FmNotes, EachColourSoundsAtItsFNumber) {
  TestMachine m(kScript);
  std::vector<std::pair<int, double>> struck;  // colour, time of key on
  m.Run([&] {
    SBChannelOneInit();
    for (int color = 2; color <= 5; ++color) {
      Delay(1);
      struck.emplace_back(color, m.NowMs() + 30.0);
      SBOne(ColorFmNote(color));
      Delay(8);
    }
  });
  const std::vector<int16_t> s = Render(m, m.NowMs(), "fm_colours");
  const int fnumbers[] = {257, 332, 407, 482};
  for (const auto& [color, key_on_ms] : struck) {
    const double want = FmNoteHz(fnumbers[color - 2]);
    const double hz = MeasurePitch(s, SampleAtMs(key_on_ms + 10),
                                   SampleAtMs(key_on_ms + 250), 50, 1000);
    EXPECT_NEAR(hz, want, want * 0.01) << "colour " << color;
    // Audible, and clear of clipping.
    const int peak =
        Peak(s, SampleAtMs(key_on_ms), SampleAtMs(key_on_ms + 100));
    EXPECT_GT(peak, 3000) << "colour " << color;
    EXPECT_LT(peak, 30000) << "colour " << color;
  }
}

TEST(FmNotes, NoteStartsOnTheSampleOfItsKeyOn) {
  TestMachine m(kScript);
  double key_on_ms = 0;
  m.Run([&] {
    SBChannelOneInit();
    Delay(1);
    key_on_ms = m.NowMs() + 30.0;
    SBOne(ColorFmNote(5));
    Delay(4);
  });
  ASSERT_NEAR(OplWrites(m)[11].ms, key_on_ms, 1e-6);
  const std::vector<int16_t> s = Render(m, m.NowMs(), "fm_onset");
  const int64_t key_on = SampleAtMs(key_on_ms);
  EXPECT_EQ(Peak(s, 0, key_on - 20), 0);
  // Attack rate 14 reaches full level within a couple of milliseconds; the
  // chip's first samples are quiet, so look for a small threshold.
  const int64_t onset = FirstAtLeast(s, 0, 40);
  EXPECT_GE(onset, key_on - 2);
  EXPECT_LE(onset, key_on + 48);
}

TEST(FmBuzz, GlidesDownThroughItsSevenPitches) {
  TestMachine m(kScript);
  m.Run([&] {
    Delay(1);
    WrongResponse(pc::kOplIndexPort);
    Delay(4);
  });
  const std::vector<int16_t> s = Render(m, m.NowMs(), "fm_buzz");
  const std::vector<OplWrite> w = OplWrites(m);
  for (int step = 0; step < 7; ++step) {
    const double from = w[static_cast<size_t>(12 + 2 * step)].ms;
    const double to =
        step < 6 ? w[static_cast<size_t>(14 + 2 * step)].ms : w.back().ms;
    const double want = FmNoteHz(436 - 30 * step);
    const double hz =
        MeasurePitch(s, SampleAtMs(from + 5), SampleAtMs(to - 5), 50, 1000);
    EXPECT_NEAR(hz, want, want * 0.01) << "step " << step;
    // One continuous sound: loud all through the glide.
    EXPECT_GT(Rms(s, SampleAtMs(from), SampleAtMs(to)), 3000)
        << "step " << step;
  }
  // Release rate 13: gone soon after the key-off.
  const int64_t off = SampleAtMs(w.back().ms);
  EXPECT_LT(Peak(s, off + SampleAtMs(60), off + SampleAtMs(100)), 100);
}

}  // namespace
}  // namespace sound_test
