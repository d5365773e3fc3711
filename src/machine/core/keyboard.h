// The BIOS keyboard services (INT 16h functions 00h and 01h) over the
// 15-keystroke type-ahead buffer. A keystroke is the set-1 scan code of the
// key's position in the high byte and the character code in the low byte.
#pragma once

#include <cstdint>

namespace pc {

// Function 01h: true when a keystroke is waiting.
bool KeystrokeWaiting();

// Function 00h: takes the oldest keystroke, waiting for one if none is
// there. Returns (scan << 8) | character.
uint16_t KeystrokeRead();

// The character code that the US layout gives a set-1 scan code, unshifted
// or shifted; 0 for keys without one.
uint8_t UsLayoutCharacter(int scan, bool shifted);

}  // namespace pc
