// The mouse driver (INT 33h functions 0 to 3).
#pragma once

namespace pc {

struct MouseState {
  int buttons;  // bit 0 left, bit 1 right, bit 2 middle
  int x;        // 0..639, even: twice the pixel column in mode 13h
  int y;        // 0..199
};

// Function 0, reset and status: true when a driver is installed. Hides the
// cursor (counter -1) and restores the default ranges.
bool MouseReset();

// Function 1: raises the cursor counter, never above 0 (visible at 0).
void MouseShowCursor();

// Function 2: lowers the cursor counter, without limit.
void MouseHideCursor();

// Function 3, one field a call: the button bits, X (0..639, even) and Y
// (0..199) as the driver sees them now.
int MouseButtons();
int MouseX();
int MouseY();

// The visibility counter; the cursor is drawn exactly when it is 0.
int MouseCursorCounter();

}  // namespace pc
