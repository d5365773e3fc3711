// The intro: palette order, the title tune on the speaker and on the FM
// voice, the two click waits and the pictures released after use.
#include "screens/intro.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gfx/screen_layout.h"
#include "gfx/tiles.h"
#include "machine/core/machine_facts.h"
#include "machine/core/opl2_registers.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/settings.h"
#include "screens_test_util.h"
#include "support/palettes.h"
#include "support/ticks.h"

namespace {

using screens_test::Click;
using screens_test::EndAt;
using screens_test::Picture;
using screens_test::RecordingMachine;
using testing_support::PaletteLine;
using testing_support::TempFolder;
using testing_support::TestMachine;

using testing_support::kTickMs;

// The fade spends Palette2; every intro run starts from the fresh table.
const std::array<uint8_t, 768> kFreshPalette2 = [] {
  std::array<uint8_t, 768> copy;
  std::memcpy(copy.data(), Palette2, 768);
  return copy;
}();

// The intro runs about 10 s before its first click wait.
constexpr double kTitleClickMs = 12000;
constexpr double kAuthorClickMs = 13000;

class Intro : public ::testing::Test {
 protected:
  // Runs the intro with `script`; `fm_card` puts a chip at 0x388.
  TestMachine::Ended RunIntro(const std::string& script, int sb_address,
                              bool fm_card) {
    m_.reset();  // one machine installed at a time
    m_ = std::make_unique<RecordingMachine>(script, fm_card);
    std::memcpy(Palette2, kFreshPalette2.data(), 768);
    m_->Run([&] {
      init();
      screens_test::LoadPictures(folder_);
    });
    return m_->Run([&] { Introduction(sb_address); });
  }
  std::vector<std::string> Events(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : m_->Events(prefix)) out.push_back(line.event);
    return out;
  }

  TempFolder folder_;
  // The intro's fade spends Palette2: the next test finds it as it was.
  testing_support::Palette2Keeper palette2_keeper_;
  std::unique_ptr<RecordingMachine> m_;
};

const std::string kTwoClicks = Click(kTitleClickMs, 320, 100) +
                               Click(kAuthorClickMs, 320, 100) + EndAt(20000);

// Black first, then the splash, its 64-step fade, then the title palette
// at once; the cursor never shows.
TEST_F(Intro, PaletteOrderAndNoCursor) {
  ASSERT_EQ(RunIntro(kTwoClicks, 0, false), TestMachine::Ended::kReturned);
  const std::vector<std::string> palettes = Events("palette");
  ASSERT_EQ(palettes.size(), 67u);
  EXPECT_EQ(palettes[0], PaletteLine(PaletteOff));
  EXPECT_EQ(palettes[1], PaletteLine(kFreshPalette2.data()));
  EXPECT_EQ(palettes[65], PaletteLine(PaletteOff));  // the fade's end
  EXPECT_EQ(palettes[66], PaletteLine(Palette1));
  const auto fade = m_->Events("palette");
  EXPECT_NEAR(fade[65].ms - fade[2].ms, 63 * kTickMs, 0.01);
  EXPECT_TRUE(m_->Events("cursor").empty());
  EXPECT_EQ(m_->machine().mouse_cursor_counter(), -1);
}

// The four pictures are released once shown for the last time.
TEST_F(Intro, ReleasesItsPictures) {
  ASSERT_EQ(RunIntro(kTwoClicks, 0, false), TestMachine::Ended::kReturned);
  for (const ImageData* image : {&VelScreen, &BackGround, &Title, &Author}) {
    EXPECT_EQ(image->bytes, nullptr);
  }
  EXPECT_NE(Menu.bytes, nullptr);
}

// On the speaker: 500, 400, 300, 200, 300, 400, 500 Hz, each for 2 ticks
// with 2 ticks of silence, from the first second after the title shows.
TEST_F(Intro, TuneOnTheSpeakerWithoutChip) {
  Sound = 3;
  ASSERT_EQ(RunIntro(kTwoClicks, 0, false), TestMachine::Ended::kReturned);
  EXPECT_EQ(Events("tone"),
            (std::vector<std::string>{
                "tone 500", "tone off", "tone 400", "tone off", "tone 300",
                "tone off", "tone 200", "tone off", "tone 300", "tone off",
                "tone 400", "tone off", "tone 500", "tone off"}));
  EXPECT_TRUE(m_->Events("opl").empty());
  const auto tones = m_->Events("tone");
  ASSERT_EQ(tones.size(), 14u);
  const double title_ms = m_->Events("palette").back().ms;
  EXPECT_GT(tones[0].ms, title_ms);
  EXPECT_LE(tones[0].ms, title_ms + 1000);
  EXPECT_NEAR(tones[0].ms, 1000 * static_cast<int>(tones[0].ms / 1000 + 0.5),
              0.001);  // on the clock's second
  // The first step starts between tick edges and may be up to a tick
  // short; from then on the steps follow the edges.
  EXPECT_GT(tones[1].ms - tones[0].ms, kTickMs);
  EXPECT_GT(tones[2].ms - tones[0].ms, 3 * kTickMs);
  EXPECT_LE(tones[2].ms - tones[0].ms, 4 * kTickMs + 0.001);
  for (size_t step = 1; step < 7; ++step) {
    SCOPED_TRACE(step);
    EXPECT_NEAR(tones[2 * step + 1].ms - tones[2 * step].ms, 2 * kTickMs,
                0.001);
    if (step >= 2) {
      EXPECT_NEAR(tones[2 * step].ms - tones[2 * step - 2].ms, 4 * kTickMs,
                  0.001);
    }
  }
}

// On the FM voice whenever the chip answered, quiet mode included: one
// note a step, F-number low bytes 1, 76, 151, 226, 151, 76, 1.
TEST_F(Intro, TuneOnTheFmVoiceEvenWhenQuiet) {
  Sound = 2;
  ASSERT_EQ(RunIntro("fm yes\n" + kTwoClicks, pc::kOplIndexPort, true),
            TestMachine::Ended::kReturned);
  EXPECT_TRUE(m_->Events("tone").empty());
  std::vector<std::string> notes;
  for (const std::string& line : Events("opl A0 ")) notes.push_back(line);
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "opl A0 01", "opl A0 4C", "opl A0 97", "opl A0 E2",
                       "opl A0 97", "opl A0 4C", "opl A0 01"}));
}

// The pads light blue, red, yellow, green, yellow, red, blue, one at a
// time, in row 90.
TEST_F(Intro, TheTuneLightsThePadsInTurn) {
  ASSERT_EQ(RunIntro(kTwoClicks, 0, false), TestMachine::Ended::kReturned);
  struct Pad {
    const ImageData* on;
    int column;
  };
  using namespace layout;
  const Pad pads[4] = {{&BlueOn, kPadColumns[0]},
                       {&RedOn, kPadColumns[1]},
                       {&YellowOn, kPadColumns[2]},
                       {&GreenOn, kPadColumns[3]}};
  auto lit = [](const Picture& p, const Pad& pad) {
    for (int row = 0; row < kPadSide; ++row) {
      if (std::memcmp(
              p.data() + (kTitlePadTop + row) * pc::kScreenWidth + pad.column,
              pad.on->bytes + row * kPadSide, kPadSide) != 0) {
        return false;
      }
    }
    return true;
  };
  std::vector<int> order;
  for (const Picture& p : m_->pictures()) {
    int which = 0, count = 0;
    for (int k = 0; k < 4; ++k) {
      if (lit(p, pads[k])) {
        which = k + 1;
        ++count;
      }
    }
    if (count == 1) order.push_back(which);
    EXPECT_LE(count, 1);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 3, 2, 1}));
}

// The title's wait ends at the release of its press; the author screen
// needs a press of its own, which it looks for only after three ticks.
TEST_F(Intro, AuthorScreenNeedsItsOwnClick) {
  // One press held from the tune until after the title screen's wait.
  EXPECT_EQ(RunIntro("9000 move 320 100\n9020 press left\n"
                     "12000 release left\n" +
                         EndAt(20000),
                     0, false),
            TestMachine::Ended::kScriptEnd);
  // A press at once after the title's release is not seen by the author
  // screen, which is still in its three-tick pause.
  EXPECT_EQ(
      RunIntro(Click(kTitleClickMs, 320, 100, 40) +
                   "12070 press left\n12100 release left\n" + EndAt(20000),
               0, false),
      TestMachine::Ended::kScriptEnd);
  EXPECT_EQ(Title.bytes, nullptr);
  EXPECT_NE(Author.bytes, nullptr);
}

// A tune that spans midnight, where the tick count returns to 0, keeps its
// steps: each pad still lit for 2 ticks, a step every 4.
TEST(IntroMusicAtMidnight, StepsKeepTheirTicks) {
  TestMachine m("start 2026-12-15T23:59:59\n" + EndAt(10000));
  ASSERT_EQ(m.Run([] {
    init();
    IntroMusic(0);
  }),
            TestMachine::Ended::kReturned);
  const auto tones = m.Events("tone");
  ASSERT_EQ(tones.size(), 14u);
  for (size_t step = 1; step < 7; ++step) {
    SCOPED_TRACE(step);
    EXPECT_NEAR(tones[2 * step + 1].ms - tones[2 * step].ms, 2 * kTickMs,
                0.001);
    if (step >= 2) {
      EXPECT_NEAR(tones[2 * step].ms - tones[2 * step - 2].ms, 4 * kTickMs,
                  0.001);
    }
  }
  // The wrap came within the tune.
  EXPECT_LT(tones.front().ms, 1000);
  EXPECT_GT(tones.back().ms, 1000);
}

}  // namespace
