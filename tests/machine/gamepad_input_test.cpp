// The gamepad as the mouse and keyboard the game reads: which keys, moves
// and clicks each button gives, by what the program reads at the time.
#include "machine/core/gamepad/gamepad_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::GamepadInput;
using pc::InputFocus;
using pc::PadButton;

// What the pad became, one word a event: "k2" a key by scan code, "down"
// and "up" the left button, "m320,100" a move.
class Log : public GamepadInput::Output {
 public:
  void Move(int x, int y) override {
    events.push_back("m" + std::to_string(x) + "," + std::to_string(y));
  }
  void LeftButton(bool down) override {
    events.push_back(down ? "down" : "up");
  }
  void Key(int scan, int) override {
    events.push_back("k" + std::to_string(scan));
  }
  std::string Take() {
    std::string all;
    for (const std::string& e : events) all += (all.empty() ? "" : " ") + e;
    events.clear();
    return all;
  }
  std::vector<std::string> events;
};

// The program as the pad sees it: what it reads, where its arrow is.
struct Program {
  pc::ScreenView view;
  void Reads(InputFocus focus, bool busy, GamepadInput& pad) {
    view.input_focus = focus;
    view.clock_read_since_input = busy;
    ++view.focus_changes;
    pad.Observe(view);
  }
};

void Tap(GamepadInput& pad, PadButton b, Log& log) {
  pad.Button(b, true, log);
  pad.Button(b, false, log);
}

struct Case {
  const char* what;
  InputFocus focus;
  bool busy;
  std::vector<PadButton> taps;
  const char* gives;
};

TEST(GamepadInput, ButtonsByWhatTheProgramReads) {
  using B = PadButton;
  const InputFocus mouse = InputFocus::kMouse;
  const InputFocus keys = InputFocus::kKeyboard;
  const Case cases[] = {
      {"menus: A and the shoulders click",
       mouse,
       false,
       {B::kSouth, B::kLeftShoulder, B::kRightTrigger},
       "down up down up down up"},
      {"menus: the other face buttons and Start do nothing",
       mouse,
       false,
       {B::kWest, B::kNorth, B::kEast, B::kStart, B::kBack},
       ""},
      {"answers: X Y A B are the pads left to right",
       keys,
       false,
       {B::kWest, B::kNorth, B::kSouth, B::kEast},
       "k2 k3 k4 k5"},
      {"answers: Start is Esc (and Enter for a name entry)",
       keys,
       false,
       {B::kStart},
       "k1 k28"},
      {"quit prompt: A is Y",
       keys,
       false,
       {B::kStart, B::kSouth},
       "k1 k28 k21"},
      {"quit prompt: B is N, then B is green again",
       keys,
       false,
       {B::kStart, B::kEast, B::kEast},
       "k1 k28 k49 k5"},
      {"quit prompt: the d-pad types no letter",
       keys,
       false,
       {B::kStart, B::kDown, B::kDown, B::kDown, B::kUp},
       "k1 k28"},
      {"busy: the pads' keys go (the game drops them), nothing else",
       keys,
       true,
       {B::kWest, B::kStart, B::kUp, B::kLeft},
       "k2"},
      {"name: up types A, up again turns it to B",
       keys,
       false,
       {B::kUp, B::kUp},
       "k30 k14 k48"},
      {"name: down from a new cell is a space, then Z",
       keys,
       false,
       {B::kDown, B::kDown},
       "k57 k14 k44"},
      {"name: right keeps the letter, the next up starts a new cell",
       keys,
       false,
       {B::kUp, B::kRight, B::kUp},
       "k30 k30"},
      {"name: a face button keeps the letter too",
       keys,
       false,
       {B::kUp, B::kSouth, B::kUp},
       "k30 k4 k30"},
      {"name: left is Backspace",
       keys,
       false,
       {B::kUp, B::kLeft, B::kUp},
       "k30 k14 k30"},
      {"name: Start after spelling ends it, asking nothing",
       keys,
       false,
       {B::kUp, B::kStart, B::kSouth},
       "k30 k1 k28 k4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GamepadInput pad;
    Program program;
    Log log;
    program.Reads(c.focus, c.busy, pad);
    for (const B b : c.taps) Tap(pad, b, log);
    EXPECT_EQ(log.Take(), c.gives);
  }
}

TEST(GamepadInput, NameFieldOfSixteenTakesNoMoreLetters) {
  GamepadInput pad;
  Program program;
  Log log;
  program.Reads(InputFocus::kKeyboard, false, pad);
  for (int i = 0; i < 16; ++i) {
    Tap(pad, PadButton::kUp, log);
    Tap(pad, PadButton::kRight, log);
  }
  log.Take();
  // A Backspace here would erase the sixteenth letter.
  Tap(pad, PadButton::kUp, log);
  Tap(pad, PadButton::kUp, log);
  EXPECT_EQ(log.Take(), "");
  // Once one goes, the dial turns the last cell again.
  Tap(pad, PadButton::kLeft, log);
  Tap(pad, PadButton::kUp, log);
  Tap(pad, PadButton::kUp, log);
  EXPECT_EQ(log.Take(), "k14 k30 k14 k48");
  // Letters typed on the keyboard count too.
  pc::GamepadInput other;
  program.Reads(InputFocus::kKeyboard, false, other);
  for (int i = 0; i < 16; ++i) other.KeyboardKey(30);
  Tap(other, PadButton::kUp, log);
  EXPECT_EQ(log.Take(), "");
}

// A new stretch of reading (a playback, the menus) ends the name being
// spelled and the quit question; so does a file the program wrote (the
// name entry stored its name: Start asked nothing).
TEST(GamepadInput, StateEndsWithTheStretchOfReading) {
  GamepadInput pad;
  Program program;
  Log log;
  program.Reads(InputFocus::kKeyboard, false, pad);
  Tap(pad, PadButton::kUp, log);
  program.Reads(InputFocus::kKeyboard, true, pad);
  program.Reads(InputFocus::kKeyboard, false, pad);
  Tap(pad, PadButton::kUp, log);
  EXPECT_EQ(log.Take(), "k30 k30");

  Tap(pad, PadButton::kStart, log);  // nothing spelled in this stretch
  ++program.view.files_written;
  pad.Observe(program.view);
  Tap(pad, PadButton::kSouth, log);
  EXPECT_EQ(log.Take(), "k1 k28 k4");

  // Esc from the keyboard asks as Start does.
  pad.KeyboardKey(1);
  Tap(pad, PadButton::kEast, log);
  EXPECT_EQ(log.Take(), "k49");
}

// A click begun on a click prompt ends as a click, whatever the program
// reads by the time the button comes up; two click buttons held make one
// press.
TEST(GamepadInput, ClickEndsAsItBegan) {
  GamepadInput pad;
  Program program;
  Log log;
  program.Reads(InputFocus::kMouse, false, pad);
  pad.Button(PadButton::kSouth, true, log);
  pad.Button(PadButton::kLeftShoulder, true, log);
  program.Reads(InputFocus::kKeyboard, false, pad);
  pad.Button(PadButton::kSouth, false, log);
  EXPECT_EQ(log.Take(), "down");
  pad.Button(PadButton::kLeftShoulder, false, log);
  EXPECT_EQ(log.Take(), "up");
  // Taken away while held: let go.
  program.Reads(InputFocus::kMouse, false, pad);
  pad.Button(PadButton::kRightShoulder, true, log);
  pad.ReleaseAll(log);
  EXPECT_EQ(log.Take(), "down up");
}

TEST(GamepadInput, SticksAndDpadMoveTheArrow) {
  GamepadInput pad;
  Program program;
  Log log;
  program.view.mouse = {0, 320, 100};
  program.Reads(InputFocus::kMouse, false, pad);
  constexpr int64_t k10ms = 10 * 1000000;
  // The d-pad: 120 pixels a second, X in driver units of two a pixel.
  pad.Button(PadButton::kRight, true, log);
  EXPECT_TRUE(pad.moving_arrow());
  for (int i = 0; i < 50; ++i) pad.Advance(k10ms, log);
  pad.Button(PadButton::kRight, false, log);
  EXPECT_FALSE(pad.moving_arrow());
  ASSERT_FALSE(log.events.empty());
  EXPECT_EQ(log.events.back(), "m440,100");
  log.Take();
  // The stick at full tilt, up: 240 a second, stopped at the top.
  program.view.mouse = {0, 440, 100};
  pad.Observe(program.view);
  pad.Axis(pc::PadAxis::kLeftY, -1.0, log);
  for (int i = 0; i < 100; ++i) pad.Advance(k10ms, log);
  EXPECT_EQ(log.events.back(), "m440,0");
  // Its rest is no push; nor is a long stall of the host a long one.
  pad.Axis(pc::PadAxis::kLeftY, 0.1, log);
  EXPECT_FALSE(pad.moving_arrow());
  log.Take();
  pad.Axis(pc::PadAxis::kRightX, 1.0, log);
  pad.Advance(5 * 1000000000LL, log);
  EXPECT_EQ(log.Take(), "m464,0");
  // While the program reads the keyboard the stick is the name's dial.
  pad.Axis(pc::PadAxis::kRightX, 0, log);
  program.Reads(InputFocus::kKeyboard, false, pad);
  pad.Axis(pc::PadAxis::kLeftY, -0.9, log);
  pad.Axis(pc::PadAxis::kLeftY, -1.0, log);
  pad.Axis(pc::PadAxis::kLeftY, 0, log);
  pad.Axis(pc::PadAxis::kLeftY, -0.9, log);
  EXPECT_EQ(log.Take(), "k30 k14 k48");
}

TEST(GamepadInput, BoundButtonsGiveTheirPads) {
  pc::PadBindings bindings = pc::PadBindings::Defaults();
  bindings.action[static_cast<size_t>(PadButton::kLeftShoulder)] =
      pc::PadAction::kBlue;
  bindings.action[static_cast<size_t>(PadButton::kBack)] =
      pc::PadAction::kEscape;
  GamepadInput pad(bindings);
  Program program;
  Log log;
  program.Reads(InputFocus::kKeyboard, false, pad);
  Tap(pad, PadButton::kLeftShoulder, log);
  Tap(pad, PadButton::kBack, log);
  EXPECT_EQ(log.Take(), "k2 k1 k28");
  // In the menus a shoulder still clicks.
  program.Reads(InputFocus::kMouse, false, pad);
  Tap(pad, PadButton::kLeftShoulder, log);
  EXPECT_EQ(log.Take(), "down up");
}

TEST(PadControls, ButtonNames) {
  EXPECT_EQ(pc::PadButtonNamed("A"), PadButton::kSouth);
  EXPECT_EQ(pc::PadButtonNamed("cross"), PadButton::kSouth);
  EXPECT_EQ(pc::PadButtonNamed("dpad_up"), PadButton::kUp);
  EXPECT_EQ(pc::PadButtonNamed("RT"), PadButton::kRightTrigger);
  EXPECT_FALSE(pc::PadButtonNamed("z").has_value());
  EXPECT_EQ(pc::PadButtonName(PadButton::kEast), "b");
}

}  // namespace
