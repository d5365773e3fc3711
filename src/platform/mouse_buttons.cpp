// MBUTTON, XBUTTON, YBUTTON: mouse driver function 3, one field each.
#include "machine/core/mouse.h"
#include "platform/platform.h"

int MButton() { return pc::MouseButtons(); }

int XButton() { return pc::MouseX(); }

int YButton() { return pc::MouseY(); }
