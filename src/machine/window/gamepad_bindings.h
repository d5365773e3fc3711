// Gamepad buttons bound to the game's keys in the window's settings file,
// the `gamepad:` kind of its bindings (input_bindings.h):
//
//   pad1 = key:Keypad1, gamepad:lb   the blue pad (key 1) on the left
//                                    shoulder too
//   escape = gamepad:back            Esc (quit?) on Back
//
// A bound button gives its game key wherever the game reads the keyboard,
// in place of what it gave before (gamepad_input.h); the other buttons
// keep theirs. Names (any case): a b x y (or south east west north, cross
// circle square triangle), back, start, guide, lb rb lt rt (l1 r1 l2 r2),
// l3 r3, dpad_up dpad_down dpad_left dpad_right.
#pragma once

#include <string>
#include <vector>

#include "machine/core/gamepad/pad_controls.h"

namespace pc::window {

struct ButtonBinding {
  PadButton button;
  PadAction to;
};

// The names `gamepad:` takes, for the messages.
extern const char* const kGamepadBindingNames;

// Binds the button called `name` to `to`, added to `buttons`. Returns an
// empty string, or what is wrong (the list is then unchanged).
std::string AddButtonBinding(const std::string& name, PadAction to,
                             std::vector<ButtonBinding>& buttons);

// The game's own layout with `buttons` over it.
PadBindings PadBindingsWith(const std::vector<ButtonBinding>& buttons);

}  // namespace pc::window
