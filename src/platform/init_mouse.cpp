// I-MOUSE: mouse driver function 0, reset and status.
#include "machine/core/mouse.h"
#include "platform/platform.h"

int InitMouse() { return pc::MouseReset() ? -1 : 0; }

void ShowMouseCursor() { pc::MouseShowCursor(); }

void HideMouseCursor() { pc::MouseHideCursor(); }
