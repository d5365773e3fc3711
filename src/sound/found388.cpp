// FOUND388: is there an AdLib-compatible OPL2 at the card's ports? The
// chip's own timer test decides: with both timers masked and the flags
// reset the status flags must all be clear; after timer 1 has been started
// with the preset 0xFF it overflows within 80 us, so two ticks later the
// status must show the interrupt request and timer 1 but not timer 2.
#include <cstdint>

#include "machine/core/console.h"
#include "machine/core/opl2_registers.h"
#include "machine/core/ports.h"
#include "platform/platform.h"
#include "sound/opl_voice.h"

namespace {

using namespace pc;

// Timer 1's last step before the overflow: one 80 us step to go.
constexpr uint8_t kOneStepPreset = 0xFF;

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

  WriteAndPause(kOplIndexPort, kOplTimerControl, 1);
  WriteAndPause(kOplDataPort, kOplTimer1Mask | kOplTimer2Mask, 1);
  WriteAndPause(kOplIndexPort, kOplTimerControl, 1);
  WriteAndPause(kOplDataPort, kOplTimerIrqReset, 1);
  const int FirstValue = ReadAndPause(kOplIndexPort);
  WriteAndPause(kOplIndexPort, kOplTimer1Preset, 1);
  WriteAndPause(kOplDataPort, kOneStepPreset, 1);
  WriteAndPause(kOplIndexPort, kOplTimerControl, 1);
  WriteAndPause(kOplDataPort, kOplTimer1Start | kOplTimer2Mask, 2);
  const int SecondValue = ReadAndPause(kOplIndexPort);
  WriteAndPause(kOplIndexPort, kOplTimerControl, 1);
  WriteAndPause(kOplDataPort, kOplTimer1Mask | kOplTimer2Mask, 1);  // stop both
  WriteAndPause(kOplIndexPort, kOplTimerControl, 1);
  WriteAndPause(kOplDataPort, kOplTimerIrqReset, 1);

  const int FirstResult = FirstValue & kOplStatusFlags;
  const int SecondResult = SecondValue & kOplStatusFlags;
  pc::ConsoleSetTextColor(3);
  pc::ConsoleGotoXY(1, 13);
  if (FirstResult == 0 && SecondResult == (kOplStatusIrq | kOplStatusTimer1)) {
    pc::ConsoleWrite("Found it...");
    return 1;
  }
  pc::ConsoleWrite("SB/ADLIB not found, sound options limited....");
  return 0;
}
