// The options screen: which click changes which setting, and leaving it.
#include "screens/options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "machine/core/opl2_registers.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "screens_test_util.h"

namespace {

using screens_test::Click;
using screens_test::DragClick;
using screens_test::EndAt;
using testing_support::TestMachine;

// The members run players, speed, sound, and the brace lists in the cases below rely on that
// order: {1, 3, 2} is one player at pace 3 with sound 2.
struct Settings {
  int players, speed, sound;
  bool operator==(const Settings&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Settings; otherwise a failed comparison prints raw bytes.
void PrintTo(const Settings& s, std::ostream* os) {
  *os << "{Players " << s.players << ", Speed " << s.speed << ", Sound "
      << s.sound << "}";
}

// Also the expected result of the clicks that must change nothing.
constexpr Settings kBefore{1, 6, 2};
// The exit area, clicked after each case.
constexpr int kExitX = 450, kExitY = 148;
// Has to fall after the click under test, which is released by 180 ms at the latest, and before
// the script's end at 5000 ms.
constexpr double kExitClickMs = 2000;

// The last two members have defaults, so most rows stop at `after`; a row that needs its own
// `before` must spell out `leaves` as well.
struct OptionCase {
  const char* what;
  std::string script;  // the click under test, before kExitClickMs
  // Handed to FindOption; with 0 the click on FM is refused, with the OPL index port it sets sound
  // 3.
  int sb_address;
  Settings after;
  bool leaves = false;  // the click itself is the exit
  Settings before = kBefore;
};

// Choosing one player would not show against kBefore, which has one player already.
constexpr Settings kTwoPlayersBefore{2, 6, 2};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.what; }

class OptionClick : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionClick, ChangesOnlyItsSetting) {
  const OptionCase& c = GetParam();
  // If neither click leaves the screen, the end at 5000 ms stops the run, and Run then reports
  // something other than kReturned.
  TestMachine m(c.script + Click(kExitClickMs, kExitX, kExitY) + EndAt(5000));
  // The tests here share these three variables, so each case sets them all rather than inherit
  // what an earlier one left.
  Players = c.before.players;
  Speed = c.before.speed;
  Sound = c.before.sound;
  // An assertion, because the settings and the clock tell nothing about a run that did not return.
  ASSERT_EQ(m.Run([&] { FindOption(c.sb_address); }),
            TestMachine::Ended::kReturned);
  // Comparing all three values at once also catches a click that changes a neighbouring setting.
  EXPECT_EQ((Settings{Players, Speed, Sound}), c.after);
  if (c.leaves) {
    // The time of return tells which click left the screen: the one under test is over long before
    // 2000 ms, the closing one only begins there.
    EXPECT_LT(m.NowMs(), kExitClickMs);
  } else {
    EXPECT_GT(m.NowMs(), kExitClickMs);
  }
  // A mouse driver's counter is -1 while the cursor is hidden once, so each showing must have been
  // matched by a hiding on the way out.
  EXPECT_EQ(m.machine().mouse_cursor_counter(), -1);
}

// The driver reports even X only, so each edge is tried at the even values
// either side of it.
INSTANTIATE_TEST_SUITE_P(
    Edges, OptionClick,
    ::testing::Values(
        OptionCase{"one player",
                   Click(100, 470, 55),
                   0,
                   {1, 6, 2},
                   false,
                   kTwoPlayersBefore},
        OptionCase{"one player right edge",
                   Click(100, 492, 61),
                   0,
                   {1, 6, 2},
                   false,
                   kTwoPlayersBefore},
        OptionCase{"two players", Click(100, 516, 50), 0, {2, 6, 2}},
        OptionCase{
            "two players frame corner", Click(100, 538, 61), 0, {2, 6, 2}},
        OptionCase{"between players left", Click(100, 494, 55), 0,
                   kTwoPlayersBefore, false, kTwoPlayersBefore},
        OptionCase{"between players right", Click(100, 514, 55), 0, kBefore},
        OptionCase{"below two players", Click(100, 530, 62), 0, kBefore},
        OptionCase{"pace 3 frame corner", Click(100, 108, 152), 0, {1, 3, 2}},
        OptionCase{"x 106", Click(100, 106, 145), 0, kBefore},
        OptionCase{"x 540", Click(100, 540, 55), 0, kBefore},
        OptionCase{"y 49", Click(100, 530, 49), 0, kBefore},
        OptionCase{"y 153", Click(100, 120, 153), 0, kBefore},
        OptionCase{
            "pace 6", Click(100, 148, 141), 0, {1, 6, 2}, false, {1, 9, 2}},
        OptionCase{"pace 9", Click(100, 210, 150), 0, {1, 9, 2}},
        OptionCase{"between paces", Click(100, 140, 145), 0, kBefore},
        OptionCase{"y 140", Click(100, 120, 140), 0, kBefore},
        OptionCase{"y 134", Click(100, 310, 134), 0, kBefore},
        OptionCase{"exit at y 141", Click(100, kExitX, 141), 0, kBefore},
        OptionCase{"exit at y 142", Click(100, kExitX, 142), 0, kBefore, true},
        OptionCase{"exit right edge", Click(100, 518, 152), 0, kBefore, true},
        OptionCase{"right of exit", Click(100, 520, 148), 0, kBefore},
        OptionCase{"speaker", Click(100, 304, 123), 0, {1, 6, 1}},
        OptionCase{"quiet kept", Click(100, 368, 133), 0, kBefore},
        OptionCase{"fm without chip", Click(100, 400, 128), 0, kBefore},
        OptionCase{
            "fm with chip", Click(100, 400, 128), pc::kOplIndexPort, {1, 6, 3}},
        // X comes from the press (in the start area), Y from the release.
        OptionCase{"pressed on start, released on speaker",
                   DragClick(100, 310, 145, 310, 128),
                   0,
                   {1, 6, 1}},
        OptionCase{"pressed on speaker, released below the frame",
                   DragClick(100, 310, 128, 310, 160), 0, kBefore},
        OptionCase{"pressed left of frame, released on two players",
                   DragClick(100, 100, 55, 530, 55), 0, kBefore}),
    [](const ::testing::TestParamInfo<OptionCase>& info) {
      // GoogleTest wants test names unique and made of letters, digits and underscores. A new
      // `what` may therefore use no other punctuation than the space and comma replaced here.
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == ' ' || ch == ',') ch = '_';
      }
      return name;
    });

// A setting changes only once the button is released.
TEST(OptionScreen, ActsAtTheRelease) {
  // The script never releases the button, so it is still down over the two-players box when the
  // script ends.
  TestMachine m("100 move 530 55\n120 press left\n" + EndAt(3000));
  Players = 1;
  Speed = 6;
  Sound = 1;
  // FindOption is still waiting at that point, hence kScriptEnd and not kReturned.
  EXPECT_EQ(m.Run([] { FindOption(0); }), TestMachine::Ended::kScriptEnd);
  EXPECT_EQ(Players, 1);
}

// Clicking the value already chosen redraws its row unchanged: the cursor
// steps aside and back, and the picture stays as it was.
TEST(OptionScreen, ChosenValueRedrawsUnchanged) {
  // The click lands on pace 6, the value set below; with no exit click, the run ends inside the
  // screen.
  TestMachine m(Click(500, 150, 145) + EndAt(3000));
  Players = 1;
  Speed = 6;
  Sound = 1;
  m.Run([] {
    init();
    FindOption(0);
  });
  EXPECT_EQ(Speed, 6);
  // Only the event texts are kept, so the check is on their order and not their times.
  std::vector<std::string> cursor;
  for (const auto& line : m.Events("cursor")) cursor.push_back(line.event);
  // The first "cursor on" opens the screen and the off and on pair surrounds the redraw. No
  // closing "cursor off" follows, as the screen is never left.
  EXPECT_EQ(cursor,
            (std::vector<std::string>{"cursor on", "cursor off", "cursor on"}));
  // The trace adds a frame event when the picture differs from the last one, so the single event
  // is the first drawing and the redraw adds none.
  EXPECT_EQ(m.Events("frame").size(), 1u);
}

}  // namespace
