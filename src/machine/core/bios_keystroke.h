// The keystroke the keyboard BIOS stores for a key press: the set-1 scan
// code of the key's place and the character the US layout and the
// modifiers give it. Each backend finds the place of a host key; this
// decides the rest, the same for all of them.
#pragma once

#include <optional>

namespace pc {

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps_lock = false;
  bool num_lock = false;
};

struct Keystroke {
  int scan;
  int character;
};

// The place of a key on the 101/102-key PC keyboard.
struct KeyPlace {
  int scan;           // set-1 make code, 0 for keys the PC lacks
  bool grey = false;  // the cursor block (E0 twin of a keypad key)
  bool keypad_enter = false;
  bool keypad_divide = false;
};

// What the keyboard BIOS puts in its type-ahead buffer for a press of the
// key at `place` (INT 16h function 00h view: grey keys give character 0).
// Nothing for Shift, Ctrl, Alt, the lock keys, keys the PC lacks, and Ctrl
// combinations the BIOS ignores.
std::optional<Keystroke> BiosKeystrokeAt(KeyPlace place, KeyModifiers mods);

}  // namespace pc
