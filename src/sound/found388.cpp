// FOUND388: is there an AdLib-compatible OPL2 at 0x388? The chip's own
// timer test decides: with both timers masked and the flags reset the
// status must read 0 (under 0xE0); after timer 1 has been started with the
// preset 0xFF it overflows within 80 us, so two ticks later the status must
// show the interrupt request and timer 1 (0xC0) but not timer 2.
#include <cstdint>

#include "machine/console.h"
#include "machine/ports.h"
#include "platform/platform.h"
#include "sound/opl_voice.h"

namespace {

constexpr uint16_t kIndexPort = 0x388;
constexpr uint16_t kDataPort = 0x389;

void WriteAndPause(uint16_t port, uint8_t value, int ticks) {
  pc::PortWrite(port, value);
  Delay(ticks);
}

uint8_t ReadAndPause(uint16_t port) {
  const uint8_t value = pc::PortRead(port);
  Delay(1);
  return value;
}

}  // namespace

int SBFound() {
  pc::ConsoleGotoXY(1, 11);
  pc::ConsoleSetTextColor(9);
  pc::ConsoleWrite("Checking for SB/ADLIB card....");

  WriteAndPause(kIndexPort, 0x04, 1);
  WriteAndPause(kDataPort, 0x60, 1);  // mask both timers
  WriteAndPause(kIndexPort, 0x04, 1);
  WriteAndPause(kDataPort, 0x80, 1);  // reset the status flags
  const int FirstValue = ReadAndPause(kIndexPort);
  WriteAndPause(kIndexPort, 0x02, 1);
  WriteAndPause(kDataPort, 0xFF, 1);  // timer 1 preset: one 80 us step
  WriteAndPause(kIndexPort, 0x04, 1);
  WriteAndPause(kDataPort, 0x21, 2);  // start timer 1, mask timer 2
  const int SecondValue = ReadAndPause(kIndexPort);
  WriteAndPause(kIndexPort, 0x04, 1);
  WriteAndPause(kDataPort, 0x60, 1);  // stop and mask both timers
  WriteAndPause(kIndexPort, 0x04, 1);
  WriteAndPause(kDataPort, 0x80, 1);  // reset the status flags

  const int FirstResult = FirstValue & 0xE0;
  const int SecondResult = SecondValue & 0xE0;
  pc::ConsoleSetTextColor(3);
  pc::ConsoleGotoXY(1, 13);
  if (FirstResult == 0 && SecondResult == 0xC0) {
    pc::ConsoleWrite("Found it...");
    return 1;
  }
  pc::ConsoleWrite("SB/ADLIB not found, sound options limited....");
  return 0;
}
