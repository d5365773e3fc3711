// Other inputs for the game's own keys, from the window's settings file:
//
//   pad1 = key:Keypad1, key:J
//   escape = key:F1
//
// Each of pad1 to pad4 (the pads from left to right, the keys 1 to 4) and
// escape (Esc) takes a list of bindings, `kind:name` separated by commas.
// The game's own keys always work as well; a bound key stands for its
// game key everywhere (so a bound letter no longer types that letter in a
// name), and is recorded as the key it stands for, so a replay needs no
// bindings. A later line for the same game key replaces the earlier one;
// an empty list binds nothing.
//
// Kinds: `key:NAME` names a key of the keyboard (KeyBindingNames below),
// `gamepad:NAME` a gamepad's button (gamepad_bindings.h). A new kind of
// input adds its own `kind:` here, in the same form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "machine/core/bios_keystroke.h"
#include "machine/window/gamepad_bindings.h"

namespace pc::window {

// The game's keys a binding can stand for.
enum class GameKey { kPad1, kPad2, kPad3, kPad4, kEscape };

// A key of the keyboard bound to a game key. `place` is where the game
// would see the key unbound (a letter: the US place of the letter the
// player's layout types, machine/core/typed_key.h).
struct KeyBinding {
  KeyPlace place;
  GameKey to;
};

struct InputBindings {
  std::vector<KeyBinding> keys;
  std::vector<ButtonBinding> buttons;  // the gamepad's
};

// What a gamepad button bound to `key` gives (gamepad_input.h).
PadAction PadActionOf(GameKey key);

// The game key a setting of the file binds to (pad1..pad4, escape);
// nothing for other settings.
std::optional<GameKey> BindingTarget(const std::string& setting);

// The setting's name for `key` (as BindingTarget reads it).
const char* BindingSettingName(GameKey key);

// Reads the list `value` as the bindings of `target`, in place of its
// earlier ones. Returns an empty string, or what is wrong (then
// `bindings` is unchanged).
std::string ParseBindings(GameKey target, const std::string& value,
                          InputBindings& bindings);

// The place on the PC keyboard of the game key `key` stands for.
KeyPlace GameKeyPlace(GameKey key);

// The place the game sees for a key at `place` (as machine/core/typed_key.h
// placed it): the game key it is bound to, or the place itself.
KeyPlace BoundPlace(const InputBindings& bindings, KeyPlace place);

// The names `key:` takes, for the documentation and the messages:
// A to Z (the key that types the letter on the player's layout), 0 to 9
// (the digit row), F1 to F10, Keypad0 to Keypad9, KeypadPeriod,
// KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadEnter, Up,
// Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete, Space,
// Tab, Enter, Backspace, Escape; in any case.
extern const char* const kKeyBindingNames;

}  // namespace pc::window
