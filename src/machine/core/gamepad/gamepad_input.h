// A gamepad as the mouse and the keyboard the game reads. The pad's own
// state never reaches the machine: what it becomes (arrow moves, left
// button presses and releases, keystrokes) goes out as the mouse's and
// the keyboard's input would, so a recording keeps it and replays exact.
//
// What a button does follows what the program reads (ScreenView):
//
//   the mouse (menus, the click prompts)
//     left stick, right stick, d-pad   move the arrow
//     A, the shoulders, the triggers   the left button, held while held
//   the keyboard (a game's answers, its quit prompt, the name entry)
//     the bound buttons (X Y A B: the four pads left to right, Start: Esc)
//                                      their keys; Start also sends Enter,
//                                      which ends the name entry (the
//                                      answers and the quit prompt ignore
//                                      it)
//     on the quit prompt (once Start asked it): A is Y, B is N
//     d-pad or stick up/down           turn the letter (name_dial.h)
//     d-pad or stick right, any pad    keep it, go on to the next
//     d-pad or stick left              Backspace
//   the keyboard, while the program is busy (a playback, an echo)
//     the pads' keys only: the game drops them, as it drops the
//     keyboard's; nothing that the name entry after a game would take
#pragma once

#include <array>
#include <cstdint>

#include "machine/core/backend.h"
#include "machine/core/gamepad/name_dial.h"
#include "machine/core/gamepad/pad_controls.h"

namespace pc {

class GamepadInput {
 public:
  // Where the pad's input goes, as the mouse's and the keyboard's would.
  class Output {
   public:
    virtual ~Output() = default;
    // The arrow to (`x`, `y`) in driver units.
    virtual void Move(int x, int y) = 0;
    virtual void LeftButton(bool down) = 0;
    // A keystroke: set-1 scan code and character code.
    virtual void Key(int scan, int character) = 0;
  };

  explicit GamepadInput(PadBindings bindings = PadBindings::Defaults())
      : bindings_(bindings) {}
  void SetBindings(const PadBindings& bindings) { bindings_ = bindings; }

  // What the program reads now and where its arrow is, as the machine
  // showed it last.
  void Observe(const ScreenView& screen);
  // A button went down or up.
  void Button(PadButton button, bool down, Output& out);
  // A stick moved (-1..1); a trigger (PadButton::kLeftTrigger's axis) is
  // given to Button instead.
  void Axis(PadAxis axis, double value, Output& out);
  // Moves the arrow as the sticks and the d-pad hold it, for `elapsed_ns`
  // of host time since the last call.
  void Advance(int64_t elapsed_ns, Output& out);
  // True while the arrow is being moved: the caller then calls Advance
  // often (a display refresh or so) rather than waiting for events.
  bool moving_arrow() const;
  // The player typed `scan` on the keyboard.
  void KeyboardKey(int scan);
  // The pad went away (or the window lost the focus): what it holds is let
  // go.
  void ReleaseAll(Output& out);

  // Arrow speeds at full tilt, in screen pixels a second.
  static constexpr double kStickPixelsPerSecond = 240;
  static constexpr double kDpadPixelsPerSecond = 120;

 private:
  enum class Direction { kNone, kUp, kDown, kLeft, kRight };

  bool reading_keys() const { return focus_ == InputFocus::kKeyboard; }
  // The program waits on the keyboard now (not busy with the clock).
  bool waiting_on_keys() const { return reading_keys() && !clock_read_; }
  void Press(PadButton button, Output& out);
  void Click(PadButton button, bool down, Output& out);
  void Act(PadAction action, Output& out);
  void Steer(Direction direction, Output& out);
  void StickDirection(Output& out);
  bool StickHeld() const;

  PadBindings bindings_;
  std::array<bool, kPadButtonCount> held_{};
  std::array<bool, kPadButtonCount> clicking_{};  // the press was a click
  int clicks_held_ = 0;
  std::array<double, kPadAxisCount> axis_{};
  Direction stick_direction_ = Direction::kNone;

  InputFocus focus_ = InputFocus::kNone;
  bool clock_read_ = false;
  uint64_t focus_changes_ = 0;
  uint64_t files_written_ = 0;

  // The arrow, in screen pixels (fractions kept between moves), and the
  // driver position last sent.
  double arrow_x_ = 160;
  double arrow_y_ = 100;
  int sent_x_ = -1;
  int sent_y_ = -1;
  int seen_x_ = -1;  // the machine's arrow as last observed
  int seen_y_ = -1;

  NameDial dial_;
  // Start asked to quit: the quit prompt is up and A, B answer it.
  bool quit_asked_ = false;
};

}  // namespace pc
