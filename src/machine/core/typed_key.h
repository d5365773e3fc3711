// The player's keyboard layout and the PC's. The game reads keys by their
// place on a US PC keyboard; a host key is taken to the place the game
// should see:
//
// - The keys of the letter rows (by the US keyboard's names: Q to ], A to
//   ' and the key beside Enter, Z to /) count by what they type on the
//   player's layout: a letter reaches the game as the PC key of that
//   letter, and a sign of the US keyboard's punctuation keys
//   (` - = [ ] \ ; ' , . / and their shifted signs) as that key. So a
//   French, German or Dvorak player's name is stored as they typed it,
//   and no key at a US letter's place types that letter unless it shows
//   it.
// - Every other key counts by its place, as the game wants it: the digit
//   row (the pads, whatever they show), Esc, Enter, Backspace, Tab,
//   space, the function keys, the keypad and the cursor block.
//
// The game's names hold A to Z only. In the letter rows a Latin-1 letter
// with an accent (u umlaut, u grave, c cedilla, ...) types its plain
// letter, and sharp s types S; on the digit row (the French e acute, the
// German sharp s) they stay the digit keys of their places. A dead key
// types nothing of its own: it counts by its place (on the common layouts
// a punctuation key, which the game ignores), and the letter typed after
// it is its plain letter. A key that types a character of no US key (a
// letter of another alphabet, a sign such as ! or #) counts by its place
// too, as on a US keyboard.
#pragma once

#include "machine/core/bios_keystroke.h"

namespace pc {

// The US-keyboard place the game sees for the host key at `place` that
// types `typed` on the player's layout: a Unicode code point (the key's
// own character, lower or upper case), or 0 when it types none (a dead
// key, a key without a character, an unknown layout).
KeyPlace PlaceOfTypedKey(KeyPlace place, char32_t typed);

}  // namespace pc
