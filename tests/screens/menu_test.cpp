// The main menu: which button a click chooses, and the click tones.
#include "screens/menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/resources.h"
#include "screens_test_util.h"
#include "support/ticks.h"

namespace {

using screens_test::Click;
using screens_test::EndAt;
using testing_support::TempFolder;
using testing_support::TestMachine;

using testing_support::kTickMs;

struct ChoiceCase {
  const char* what;
  std::string script;
  int choice;  // 0: nothing is chosen
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.what; }

class MenuChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(MenuChoice, ClickChoosesItsButtonOnly) {
  const ChoiceCase& c = GetParam();
  TestMachine m(c.script + EndAt(3000));
  int choice = 0;
  const auto ended = m.Run([&] { choice = MainMouseScreen(); });
  if (c.choice == 0) {
    EXPECT_EQ(ended, TestMachine::Ended::kScriptEnd) << "chose " << choice;
  } else {
    ASSERT_EQ(ended, TestMachine::Ended::kReturned);
    EXPECT_EQ(choice, c.choice);
  }
}

// In mode 13h the driver reports even X only (twice the pixel column), so
// each edge is tried at the even values either side of it.
INSTANTIATE_TEST_SUITE_P(
    Edges, MenuChoice,
    ::testing::Values(ChoiceCase{"play right edge", Click(100, 460, 81), 1},
                      ChoiceCase{"play top left", Click(100, 94, 64), 1},
                      ChoiceCase{"gap left", Click(100, 462, 81), 0},
                      ChoiceCase{"gap right", Click(100, 473, 70), 0},
                      ChoiceCase{"gap lower", Click(100, 468, 140), 0},
                      ChoiceCase{"quit top left", Click(100, 474, 64), 5},
                      ChoiceCase{"quit bottom right", Click(100, 544, 153), 5},
                      ChoiceCase{"quit between rows", Click(100, 500, 120), 5},
                      ChoiceCase{"right of frame", Click(100, 546, 100), 0},
                      ChoiceCase{"left of frame", Click(100, 92, 70), 0},
                      ChoiceCase{"above frame", Click(100, 500, 63), 0},
                      ChoiceCase{"below frame", Click(100, 300, 154), 0},
                      ChoiceCase{"below play", Click(100, 300, 82), 0},
                      ChoiceCase{"above instructions", Click(100, 300, 87), 0},
                      ChoiceCase{"instructions top", Click(100, 300, 88), 2},
                      ChoiceCase{"instructions bottom", Click(100, 300, 105),
                                 2},
                      ChoiceCase{"below instructions", Click(100, 300, 106), 0},
                      ChoiceCase{"above high scores", Click(100, 300, 135), 0},
                      ChoiceCase{"high scores top", Click(100, 300, 136), 4},
                      ChoiceCase{"high scores bottom", Click(100, 300, 153), 4},
                      ChoiceCase{"right button",
                                 "100 move 200 70\n120 press right\n"
                                 "180 release right\n",
                                 0},
                      ChoiceCase{"both buttons",
                                 "100 move 200 70\n120 press right\n"
                                 "130 press left\n180 release left\n"
                                 "190 release right\n",
                                 0},
                      ChoiceCase{"dragged onto play",
                                 "100 move 600 100\n120 press left\n"
                                 "300 move 200 70\n400 release left\n",
                                 1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

std::vector<std::string> ToneEvents(const TestMachine& m) {
  std::vector<std::string> out;
  for (const auto& line : m.Events("tone")) out.push_back(line.event);
  return out;
}

struct ToneCase {
  const char* what;
  int x, y;
  double hold_ms;
};

// The wide buttons hum at 100 Hz while held, then blip at 300 Hz for one
// tick; a click released before the first poll still hums once.
TEST(MenuTones, WideButtonsHumWhileHeldThenBlip) {
  const ToneCase cases[] = {
      {"play", 200, 70, 500},
      {"instructions", 200, 95, 500},
      {"high scores", 200, 140, 500},
      {"play, very short", 200, 70, 0},
      {"instructions, very short", 200, 95, 0},
      {"high scores, very short", 200, 140, 0},
  };
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    TestMachine m(Click(500, c.x, c.y, c.hold_ms) + EndAt(2500));
    m.Run([] { MenuScreen(0); });
    EXPECT_EQ(ToneEvents(m),
              (std::vector<std::string>{"tone 100", "tone 300", "tone off"}));
    const auto tones = m.Events("tone");
    ASSERT_EQ(tones.size(), 3u);
    const double release_ms = 520 + c.hold_ms;
    EXPECT_LE(tones[0].ms, 520 + 1);
    EXPECT_GE(tones[1].ms, release_ms);
    EXPECT_LT(tones[1].ms, release_ms + 1);
    EXPECT_GT(tones[2].ms - tones[1].ms, 0);
    EXPECT_LE(tones[2].ms - tones[1].ms, kTickMs + 0.001);
  }
}

// Quit shows its pressed button, sounds nothing, and returns only once the
// button is let go.
TEST(MenuQuit, SilentAndReturnsAtTheRelease) {
  TestMachine m(Click(500, 500, 100, 700) + EndAt(3000));
  int choice = 0;
  ASSERT_EQ(m.Run([&] { choice = MenuScreen(0); }),
            TestMachine::Ended::kReturned);
  EXPECT_EQ(choice, 5);
  EXPECT_TRUE(m.Events("tone").empty());
  EXPECT_GE(m.NowMs(), 1220);
  EXPECT_LT(m.NowMs(), 1221);
}

// The menu begins with a one-tick pause, then shows the cursor while it
// waits, and hides it again for what follows.
TEST(MenuCursor, ShownOnlyWhileWaiting) {
  TestMachine m(Click(500, 500, 100) + EndAt(3000));
  m.Run([&] { MenuScreen(0); });
  std::vector<std::string> cursor;
  for (const auto& line : m.Events("cursor")) cursor.push_back(line.event);
  EXPECT_EQ(cursor, (std::vector<std::string>{"cursor on", "cursor off"}));
  EXPECT_EQ(m.machine().mouse_cursor_counter(), -1);
  const auto on = m.Events("cursor on");
  ASSERT_FALSE(on.empty());
  EXPECT_GT(on[0].ms, 0);
}

struct PassCase {
  const char* what;
  std::string script;
  int choice;
  double returns_after_ms;  // the last click the pass needs
};

// Each choice runs its screen, and the pass ends when that screen is left;
// the high-score pages each wait for a click of their own.
TEST(MenuPass, EndsWhenTheChosenScreenIsLeft) {
  const PassCase cases[] = {
      {"play, then exit the options",
       Click(500, 200, 70) + Click(1500, 450, 148), 1, 1500},
      {"instructions, then leave page 1",
       Click(500, 200, 95) + Click(1500, 400, 145), 2, 1500},
      {"high scores, two pages",
       Click(500, 200, 140) + Click(1500, 320, 100) + Click(2500, 320, 100), 4,
       2500},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    TestMachine m(c.script + EndAt(5000));
    m.Run([&] {
      init();
      screens_test::LoadPictures(folder);
    });
    int choice = 0;
    ASSERT_EQ(m.Run([&] { choice = MenuScreen(0); }),
              TestMachine::Ended::kReturned);
    EXPECT_EQ(choice, c.choice);
    EXPECT_GT(m.NowMs(), c.returns_after_ms);
    EXPECT_LT(m.NowMs(), c.returns_after_ms + 200);
    EXPECT_EQ(m.machine().mouse_cursor_counter(), -1);
  }
}

// The second high-score page needs a click of its own.
TEST(MenuPass, SecondHighScorePageWaitsForItsClick) {
  TempFolder folder;
  TestMachine m(Click(500, 200, 140) + Click(1500, 320, 100) + EndAt(5000));
  m.Run([&] {
    init();
    screens_test::LoadPictures(folder);
  });
  EXPECT_EQ(m.Run([] { MenuScreen(0); }), TestMachine::Ended::kScriptEnd);
  // The cursor showed on the menu only.
  EXPECT_EQ(m.Events("cursor on").size(), 1u);
}

}  // namespace
