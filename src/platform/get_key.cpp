// GETKEY: keyboard BIOS functions 01h and 00h; the scan code only.
#include "machine/core/keyboard.h"
#include "platform/platform.h"

int GetKey() {
  if (!pc::KeystrokeWaiting()) return 0;
  return pc::KeystrokeRead() >> 8;
}
