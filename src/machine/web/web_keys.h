// Browser keys to PC keystrokes. The browser names each key by its place
// on the keyboard (KeyboardEvent.code, "Digit1", "KeyQ", ...), whatever
// the layout; that place gives the set-1 scan code, and the US layout and
// the modifiers give the character the BIOS stores with it.
#pragma once

#include <optional>
#include <string_view>

namespace pc::web {

// The set-1 make code of the key at the place `code` names (grey keys
// share their twin's code, without the E0 prefix); 0 for keys a PC
// keyboard lacks.
int Set1ScanCodeForCode(std::string_view code);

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

// What the keyboard BIOS puts in its type-ahead buffer for a press of the
// key `code` (INT 16h function 00h view: grey keys give character 0).
// Nothing for modifiers, lock keys, keys the PC lacks, and Ctrl
// combinations the BIOS ignores.
std::optional<Keystroke> BiosKeystrokeForCode(std::string_view code,
                                              KeyModifiers mods);

}  // namespace pc::web
