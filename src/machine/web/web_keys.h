// Browser keys to PC keystrokes. The browser names each key by its place
// on the keyboard (KeyboardEvent.code, "Digit1", "KeyQ", ...), whatever
// the layout, and by what it types (KeyboardEvent.key). The place gives
// the set-1 scan code, except in the letter rows, where the letter or
// sign typed picks the PC key (machine/core/typed_key.h); the US layout
// and the modifiers give the character the BIOS stores with it. (The
// browser says what the key typed with Shift; the window, what it types
// without. A shifted sign may so pick another punctuation key here than
// there; the game ignores them all, and letters are the same in both.)
#pragma once

#include <optional>
#include <string_view>

#include "machine/core/bios_keystroke.h"

namespace pc::web {

// What the keyboard BIOS puts in its type-ahead buffer for a press of the
// key at the place `code` names, which typed `typed` (the code point of a
// one-character KeyboardEvent.key; 0 for "Dead", "Enter" and the other
// named keys). Grey keys share their twin's scan code, without the E0
// prefix. Nothing for modifiers, lock keys, keys the PC lacks, and Ctrl
// combinations the BIOS ignores.
std::optional<Keystroke> BiosKeystrokeForKey(std::string_view code,
                                             char32_t typed, KeyModifiers mods);

}  // namespace pc::web
