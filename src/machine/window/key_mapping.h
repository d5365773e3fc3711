// Host keys to PC keystrokes: the set-1 scan code of the key's position on
// a PC keyboard, and the character code the BIOS would store with it.
#pragma once

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <optional>

#include "machine/core/bios_keystroke.h"

namespace pc::window {

// The set-1 scan code (make code, without the E0 prefix of the grey keys)
// of the key at the position of `code`; 0 for keys a PC keyboard lacks.
// The code follows the key's place, never the host layout or Shift.
int Set1ScanCode(SDL_Scancode code);

// The BIOS's view of a key press is the same for every backend.
using KeyModifiers = pc::KeyModifiers;
using Keystroke = pc::Keystroke;
using KeyPlace = pc::KeyPlace;

// The place of `code` on the PC keyboard (its scan code, and which of the
// twins sharing it it is).
KeyPlace PlaceOfScancode(SDL_Scancode code);

// The place the game sees for a press of `key`: a key of the letter rows
// by the character it types on the player's layout (SDL's key code for
// the key, unshifted), every other key by its own place; the rules are in
// machine/core/typed_key.h.
KeyPlace GamePlaceOf(const SDL_Keysym& key);

// What the keyboard BIOS puts in its type-ahead buffer for a press of
// `code` (INT 16h function 00h view: grey keys give character 0). Nothing
// for Shift, Ctrl, Alt, the lock keys, keys the PC lacks, and Ctrl
// combinations the BIOS ignores.
std::optional<Keystroke> BiosKeystroke(SDL_Scancode code, KeyModifiers mods);

}  // namespace pc::window
