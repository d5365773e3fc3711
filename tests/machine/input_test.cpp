// The mouse driver and the BIOS keyboard as the game sees them.
#include <gtest/gtest.h>

#include "machine/core/clock.h"
#include "machine/core/keyboard.h"
#include "machine/core/machine.h"
#include "machine/core/mouse.h"
#include "platform/platform.h"
#include "support/test_machine.h"

using testing_support::TestMachine;

namespace {

// X comes back rounded down to an even number and Y as it is, after limiting them to 0..638 and
// 0..199: 321 reads as 320, 700 as 638, and -5 as 0.
TEST(Mouse, PositionsAreDriverUnitsSteppedAndClamped) {
  struct Case {
    int move_x, move_y, x, y;
  };
  const Case cases[] = {
      {320, 100, 320, 100}, {321, 100, 320, 100}, {639, 199, 638, 199},
      {700, 250, 638, 199}, {-5, -7, 0, 0},       {1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    TestMachine m("10 move " + std::to_string(c.move_x) + " " +
                  std::to_string(c.move_y) + "\n100 end\n");
    int x = -1, y = -1;
    m.Run([&] {
      InitMouse();
      // Waits 20 ms, past the move at 10 ms but well before the script ends at 100 ms.
      pc::BiosWaitMicroseconds(20000);
      x = XButton();
      y = YButton();
    });
    EXPECT_EQ(x, c.x) << c.move_x;
    EXPECT_EQ(y, c.y) << c.move_y;
  }
}

// Showing raises the counter but stops at 0, so extra shows are not saved up: one hide is enough
// to remove the arrow, while two hides need two shows to bring it back.
TEST(Mouse, CursorCounterShowsOnlyAtZero) {
  TestMachine m("100 end\n");
  std::vector<int> counters;
  m.Run([&] {
    InitMouse();
    counters.push_back(pc::MouseCursorCounter());  // reset: -1
    ShowMouseCursor();
    counters.push_back(pc::MouseCursorCounter());  // 0
    ShowMouseCursor();
    counters.push_back(pc::MouseCursorCounter());  // never above 0
    HideMouseCursor();
    HideMouseCursor();
    counters.push_back(pc::MouseCursorCounter());  // -2
    ShowMouseCursor();
    counters.push_back(pc::MouseCursorCounter());  // -1: still hidden
  });
  EXPECT_EQ(counters, (std::vector<int>{-1, 0, 0, -2, -1}));
  // The trace shows each change of visibility once.
  std::vector<std::string> cursor;
  for (const auto& line : m.Events("cursor")) cursor.push_back(line.event);
  // On at the step from -1 to 0, off at the step from 0 to -1. The moves to -2 and back to -1
  // change nothing visible and leave no line.
  EXPECT_EQ(cursor, (std::vector<std::string>{"cursor on", "cursor off"}));
}

TEST(Mouse, NoDriverMeansNoReset) {
  TestMachine m("mouse no\n100 end\n");
  // Starts at 1 so that the 0 below must come from InitMouse.
  int found = 1;
  m.Run([&] { found = InitMouse(); });
  EXPECT_EQ(found, 0);
}

TEST(Mouse, AClickBetweenTwoPollsIsStillSeen) {
  // Press and release in the same millisecond: the driver state changes one
  // button at a time, so the program sees the press, then the release.
  TestMachine m("10 press left\n10 release left\n100 end\n");
  std::vector<int> states;
  m.Run([&] {
    InitMouse();
    // Both events are due by the end of this wait, yet the two polls after it must still see them
    // one after the other.
    pc::BiosWaitMicroseconds(20000);
    states.push_back(MButton());
    states.push_back(MButton());
  });
  EXPECT_EQ(states, (std::vector<int>{1, 0}));
}

TEST(Keyboard, BufferHoldsFifteenAndDropsTheSixteenth) {
  std::string script;
  // Sixteen keys with scan codes 16 to 31, all at the same moment and before the program reads
  // any.
  for (int i = 0; i < 16; ++i) {
    script += "10 key " + std::to_string(16 + i) + "\n";
  }
  TestMachine m(script + "100 end\n");
  std::vector<int> keys;
  m.Run([&] {
    pc::BiosWaitMicroseconds(20000);
    // GetKey returns the scan code and takes the key out of the buffer; 0 means empty and ends the
    // loop.
    for (int key; (key = GetKey()) != 0;) keys.push_back(key);
  });
  ASSERT_EQ(keys.size(), 15u);
  EXPECT_EQ(keys.front(), 16);
  EXPECT_EQ(keys.back(), 30);  // the 16th key (31) was dropped
}

// A keystroke carries the scan code in its high byte and the character in its low byte, so "key 2
// 33" reads as 0x0221. The second number in a key line is the character; without it the key gives
// its unshifted one. Keypad 1 and the 1 of the top row share a character but not a scan code,
// which is why the two are checked apart.
TEST(Keyboard, ScanCodesFollowKeyPositionNotCharacter) {
  struct Case {
    const char* key_line;
    int scan;
    int character;
  };
  const Case cases[] = {
      {"key 2", 2, '1'},      {"key 2 33", 2, '!'},    // Shift+1
      {"key 18", 18, 'e'},    {"key 18 69", 18, 'E'},  // Shift+E
      {"key 1", 1, 27},       {"key 57", 57, ' '},
      {"key 79 49", 79, '1'},  // keypad 1 with Num Lock: another scan code
  };
  for (const Case& c : cases) {
    TestMachine m(std::string("10 ") + c.key_line + "\n100 end\n");
    uint16_t keystroke = 0;
    m.Run([&] {
      pc::BiosWaitMicroseconds(20000);
      keystroke = pc::KeystrokeRead();
    });
    EXPECT_EQ(keystroke >> 8, c.scan) << c.key_line;
    EXPECT_EQ(keystroke & 0xFF, c.character) << c.key_line;
  }
}

TEST(Keyboard, GetKeyWithNothingWaitingReturnsAtOnce) {
  TestMachine m("100 end\n");
  int key = -1;
  double at = -1;
  m.Run([&] {
    key = GetKey();
    // No time may pass in the call, so the comparison with 0.0 below can be exact.
    at = m.NowMs();
  });
  EXPECT_EQ(key, 0);
  EXPECT_EQ(at, 0.0);
}

// Enter gives 13, a control character, and a scan code without a character gives 0.
TEST(Keyboard, UsLayoutCharacters) {
  EXPECT_EQ(pc::UsLayoutCharacter(30, false), 'a');
  EXPECT_EQ(pc::UsLayoutCharacter(30, true), 'A');
  EXPECT_EQ(pc::UsLayoutCharacter(5, true), '$');
  EXPECT_EQ(pc::UsLayoutCharacter(28, false), 13);
  EXPECT_EQ(pc::UsLayoutCharacter(200, false), 0);
}

}  // namespace

namespace {

// What the program reads now, as a backend sees it: the device of its
// latest input poll, and whether it read the clock since; every change
// counted, a repeat not.
TEST(InputFocus, FollowsThePolls) {
  TestMachine m("100 end\n");
  std::vector<std::string> seen;
  uint64_t changes = 0;
  // Notes the focus and whether the change counter has moved since the previous note. It must run
  // after each poll, or two changes would show up as one.
  const auto note = [&](const char* what) {
    const pc::ScreenView view = m.machine().Screen();
    const char* focus = view.input_focus == pc::InputFocus::kMouse ? "mouse"
                        : view.input_focus == pc::InputFocus::kKeyboard
                            ? "keys"
                            : "none";
    seen.push_back(std::string(what) + ":" + focus +
                   (view.clock_read_since_input ? "+clock" : "") +
                   (view.focus_changes != changes ? " changed" : ""));
    changes = view.focus_changes;
  };
  m.Run([&] {
    note("start");
    GetKey();
    note("key");
    GetKey();
    note("key again");
    // A clock read keeps the keyboard as the focus but counts as a change. The button poll that
    // follows switches the device and drops the clock mark; reading X is the same device again, so
    // nothing changes.
    pc::BiosTickCount();
    note("tick");
    MButton();
    note("button");
    XButton();
    note("x");
  });
  EXPECT_EQ(seen,
            (std::vector<std::string>{
                "start:none", "key:keys changed", "key again:keys",
                "tick:keys+clock changed", "button:mouse changed", "x:mouse"}));
}

}  // namespace
