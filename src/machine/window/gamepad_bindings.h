// The settings file's lines that bind gamepad buttons to the pads and to
// Esc:
//
//   gamepad_blue = x          the buttons that give the blue pad (key 1)
//   gamepad_red = y lb        ... red (key 2): more than one, by blanks
//   gamepad_yellow = a        ... yellow (key 3)
//   gamepad_green = b         ... green (key 4)
//   gamepad_escape = start    ... Esc (quit? in a game; Start is also the
//                             end of the name entry)
//
// A line names every button of its action: the ones it had before lose
// it, and a button named takes the action from any other it had. Names:
// a b x y (or south east west north, cross circle square triangle), back,
// start, guide, lb rb lt rt (l1 r1 l2 r2), l3 r3, dpad_up dpad_down
// dpad_left dpad_right. An empty value leaves the action without a button.
#pragma once

#include <string>

#include "machine/core/gamepad/pad_controls.h"

namespace pc::window {

// True when `key` is one of the lines above; `problem` is then empty, or
// what is wrong with `value` (the bindings are left as they were).
bool ApplyGamepadBinding(const std::string& key, const std::string& value,
                         PadBindings& bindings, std::string& problem);

}  // namespace pc::window
