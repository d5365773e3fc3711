// The game's platform wrappers (modules FINDVGA, I-MOUSE, MBUTTON,
// XBUTTON, YBUTTON, GETKEY and the waits): the only way the game logic
// touches the video BIOS, mouse driver, keyboard and tick clock. Results
// are 16-bit values as the DOS code had them, widened to int.
#pragma once

#include <cstdint>

// Video mode 13h: 320x200 in 256 colours, black, default palette.
void init();
// Text mode 3; the text screen is cleared.
void deinit();

// 1 when a VGA with an analogue colour display is active, else 0.
int FindVGA();
// -1 when a mouse driver is installed (it is reset, cursor hidden), else 0.
int InitMouse();

void ShowMouseCursor();
void HideMouseCursor();

// Button bits (bit 0 left, 1 right, 2 middle). The game compares the whole
// value with 1: a press is the left button alone.
int MButton();
// Mouse X, 0..639 (twice the pixel column in mode 13h).
int XButton();
// Mouse Y, 0..199.
int YButton();

// The scan code of the next keystroke, taken from the buffer, or 0 at once
// when none is waiting. The character code is dropped.
int GetKey();

// The BIOS tick count (0 at midnight, 18.2 a second).
int32_t ReadTickCount();

// Returns at the first tick count reading at least `seed` ticks after the
// first reading; survives the midnight wrap.
void Delay(int seed);

// Poll MButton until 1, then until anything else.
void WaitClick();

// WaitClick that, while the button is held, sends the credit line to the
// printer for each lowercase e typed.
void WaitClickCredit();

// The one-line credit text the printer receives.
extern const char* const kCreditLine;
