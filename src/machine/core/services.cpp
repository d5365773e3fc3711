// The service functions of the machine headers, each a thin call into the
// installed Machine.
#include "machine/core/clock.h"
#include "machine/core/console.h"
#include "machine/core/keyboard.h"
#include "machine/core/machine.h"
#include "machine/core/mouse.h"
#include "machine/core/ports.h"
#include "machine/core/printer.h"
#include "machine/core/program_end.h"
#include "machine/core/speaker.h"
#include "machine/core/video.h"

namespace pc {

void SetVideoMode(int mode) { TheMachine().SetVideoMode(mode); }
int VideoMode() { return TheMachine().video_mode(); }
// The caller gets the frame pointer itself and draws through it with no further call, so nothing
// here learns of a pixel write.
uint8_t* VideoMemory() { return TheMachine().frame(); }
void SetDacBlock(const uint8_t* rgb, int first, int count) {
  TheMachine().SetDacBlock(rgb, first, count);
}
const uint8_t* DacTable() { return TheMachine().dac(); }
bool DisplayPresent() { return TheMachine().config().display_present; }

void ConsoleClear() { TheMachine().ConsoleClear(); }
void ConsoleSetTextColor(int colour) {
  TheMachine().ConsoleSetTextColor(colour);
}
void ConsoleGotoXY(int column, int row) {
  TheMachine().ConsoleGotoXY(column, row);
}
void ConsoleWrite(const char* text) { TheMachine().ConsoleWrite(text); }
void StdoutWrite(const char* text) { TheMachine().StdoutWrite(text); }
bool ConsoleKeyWaiting() { return TheMachine().ConsoleKeyWaiting(); }
int ConsoleReadKey() { return TheMachine().ConsoleReadKey(); }
// Row comes first here, the reverse of ConsoleGotoXY's column and row, and swapped arguments
// compile without complaint.
TextCell ConsoleCell(int row, int column) {
  return TheMachine().Cell(row, column);
}

bool MouseReset() { return TheMachine().MouseReset(); }
void MouseShowCursor() { TheMachine().MouseShowCursor(); }
void MouseHideCursor() { TheMachine().MouseHideCursor(); }
int MouseButtons() { return TheMachine().MouseButtons(); }
int MouseX() { return TheMachine().MouseX(); }
int MouseY() { return TheMachine().MouseY(); }
int MouseCursorCounter() { return TheMachine().mouse_cursor_counter(); }

bool KeystrokeWaiting() { return TheMachine().KeystrokeWaiting(); }
uint16_t KeystrokeRead() { return TheMachine().KeystrokeRead(); }

int32_t BiosTickCount() { return TheMachine().BiosTickCount(); }
int64_t CalendarSeconds() { return TheMachine().CalendarSeconds(); }
int TimeOfDaySeconds() { return TheMachine().TimeOfDaySeconds(); }
// The count is widened to 64 bits before it is scaled to nanoseconds: 5,000,000 microseconds make
// 5,000,000,000 ns, more than 32 bits hold, and a 32-bit product would wrap to a much shorter
// wait.
void BiosWaitMicroseconds(uint32_t microseconds) {
  TheMachine().WaitNs(static_cast<int64_t>(microseconds) * 1000);
}
// Widened first for the same reason: with a 32-bit int the product would already overflow at 2,148
// ms. A negative count is passed on as a negative wait.
void BusyWaitMilliseconds(int milliseconds) {
  TheMachine().WaitNs(static_cast<int64_t>(milliseconds) * 1000000);
}

void SpeakerToneOn(int hz) { TheMachine().SpeakerToneOn(hz); }
void SpeakerToneOff() { TheMachine().SpeakerToneOff(); }

uint8_t PortRead(uint16_t port) { return TheMachine().PortRead(port); }
void PortWrite(uint16_t port, uint8_t value) {
  TheMachine().PortWrite(port, value);
}

void PrinterWrite(const char* text) { TheMachine().PrinterWrite(text); }

// The declaration is [[noreturn]], so Machine::Exit must leave by throwing or by ending the
// process; if it ever returned, control would run off the end here, which is undefined behaviour.
void ExitProgram(int status) { TheMachine().Exit(status); }

}  // namespace pc
