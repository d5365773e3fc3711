#include "machine/core/console.h"
#include "machine/core/printer.h"
#include "platform/platform.h"

const char* const kCreditLine =
    "GLINTER 2.1 (c) 2026 VELMORA - a colour memory game for VGA and mouse";

void WaitClick() {
  while (MButton() != 1) {
  }
  while (MButton() == 1) {
  }
}

void WaitClickCredit() {
  while (MButton() != 1) {
  }
  do {
    // Keys are taken only while the button is held, one per pass; those
    // typed before the press wait in the buffer until then.
    if (pc::ConsoleKeyWaiting()) {
      if (pc::ConsoleReadKey() == 'e') pc::PrinterWrite(kCreditLine);
    }
  } while (MButton() == 1);
}
