// Gamepad buttons bound to the game's keys in the window's settings file,
// in the form of its key bindings:
//
//   pad1 = gamepad:lb         the blue pad (key 1) on the left shoulder too
//   escape = gamepad:back     Esc (quit?) on Back
//
// pad1 to pad4 are the pads from left to right (keys 1 to 4), escape is
// Esc; each takes a list of `kind:name` items separated by commas, and a
// later line for the same game key replaces the earlier one. A bound
// button gives its game key wherever the game reads the keyboard, in
// place of what it gave before (gamepad_input.h); the other buttons keep
// theirs. Names (any case): a b x y (or south east west north, cross
// circle square triangle), back, start, guide, lb rb lt rt (l1 r1 l2 r2),
// l3 r3, dpad_up dpad_down dpad_left dpad_right.
#pragma once

#include <optional>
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

// The game key a setting of the file binds to (pad1..pad4, escape);
// nothing for other settings.
std::optional<PadAction> PadActionOfSetting(const std::string& setting);

// Reads the list `value` as the gamepad bindings of `target`, in place of
// its earlier ones. Returns an empty string, or what is wrong (then
// `buttons` is unchanged).
std::string ParseButtonBindings(PadAction target, const std::string& value,
                                std::vector<ButtonBinding>& buttons);

// The game's own layout with `buttons` over it.
PadBindings PadBindingsWith(const std::vector<ButtonBinding>& buttons);

}  // namespace pc::window
