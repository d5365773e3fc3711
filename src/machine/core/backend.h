// The one contract between the machine core and a backend (the window, the
// headless replay, the browser). The core (machine.h) owns every piece of
// PC state so that all backends behave identically; a backend supplies the
// clock, waiting, the host's input and the showing of the screen. It never
// holds the Machine: it sees the screen through a read-only ScreenView and
// hands input to an InputSink.
#pragma once

#include <cstdint>

#include "machine/core/console.h"
#include "machine/core/machine_facts.h"
#include "machine/core/mouse.h"

namespace pc {

// The input device a program polls.
enum class InputFocus { kNone, kMouse, kKeyboard };

// Host input, stamped with machine time, as a backend hands it over.
struct InputEvent {
  enum class Kind { kMove, kPress, kRelease, kKey, kClose };
  Kind kind;
  int64_t t_ns = 0;
  int a = 0;  // move: X (driver units); press/release: button bit; key: scan
  int b = 0;  // move: Y; key: character code
};

// What a backend shows: a read-only view of the machine's display. The
// pointers are into the machine's own memory and stay valid while the
// machine lives; what they point at is the display as it is when read.
struct ScreenView {
  int mode = kModeText;            // kModeVga or kModeText
  const uint8_t* frame = nullptr;  // mode 13h: 320x200 palette indices
  const uint8_t* dac = nullptr;    // 256 DAC entries, 6-bit R, G, B
  // Changes whenever the DAC or the mode changes: an unchanged frame under
  // an unchanged number is an unchanged picture.
  uint64_t generation = 0;
  const TextCell* cells = nullptr;  // mode 3: 25 rows of 80 cells
  int cursor_row = 0;               // the text cursor, from 0
  int cursor_column = 0;
  bool mouse_visible = false;  // the driver's cursor counter is 0
  MouseState mouse{};          // where the driver's cursor is
  // What the program is reading: the input device of its latest input
  // poll (the console key read of the credit wait is not counted), and
  // whether it has read the clock since (it is busy: a delay, a
  // playback). A gamepad's buttons mean different keys by this.
  InputFocus input_focus = InputFocus::kNone;
  bool clock_read_since_input = false;
  // Moves on whenever either of the two above changes.
  uint64_t focus_changes = 0;
  // How many file replacements the program has made so far.
  uint64_t files_written = 0;

  TextCell Cell(int row, int column) const {
    return cells[row * kTextColumns + column];
  }
};

// What a backend may call back into the machine. The machine installs
// itself as the sink when it is made (Backend::Connect); a backend calls
// these only from inside its own Backend functions or its Finish, on the
// game's thread.
class InputSink {
 public:
  virtual ~InputSink() = default;
  // Queues host input; applied in arrival order at the program's polls.
  virtual void QueueInput(const InputEvent& event) = 0;
  // Machine time of the oldest queued input not yet applied, or INT64_MAX.
  virtual int64_t NextQueuedInputNs() const = 0;
  // The first moment after `t_ns` at which the tick count or the OPL2
  // status changes.
  virtual int64_t NextTickOrTimerNs(int64_t t_ns) = 0;
  // A replay reached its end line: the trace notes "end" now. The backend
  // then ends the run (throws ProgramEnd).
  virtual void NoteScriptEnd() = 0;
  // True once a close was asked for (a closed window, a signal) or taken
  // from the input.
  virtual bool CloseRequested() const = 0;
  // True while the program waits for a keystroke: it last idled polling
  // the BIOS keyboard buffer and has polled nothing else since. The
  // browser turns a tap on a pad into that pad's key only then.
  virtual bool WaitsForKeystroke() const { return false; }
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Called once by the Machine's constructor: where input goes from now
  // on, and the screen to show. A backend may show the screen at once.
  virtual void Connect(InputSink* sink, const ScreenView& screen) = 0;

  // Machine time in nanoseconds since the program started. Never
  // decreases. Called by the machine at every read of time; calls nothing
  // back.
  virtual int64_t NowNs() = 0;

  // Called by the machine when the program polled and found nothing new.
  // Waits until host input arrives or the machine clock reaches
  // `deadline_ns`, whichever is first, handing due input to
  // InputSink::QueueInput. The window sleeps; the headless replay jumps
  // straight to the moment. May end the run at a script's end.
  virtual void Idle(int64_t deadline_ns) = 0;

  // Called by the machine for the short waits of microseconds and
  // milliseconds: waits until the machine clock reaches `t_ns` exactly.
  // Input arriving meanwhile is queued.
  virtual void WaitUntil(int64_t t_ns) = 0;

  // Called by the machine at every poll: hands any host input that is due
  // to InputSink::QueueInput, without waiting.
  virtual void CollectInput() = 0;

  // Called by the machine between pieces of work that never poll: true
  // when the host asked the program to end (the window was closed) and
  // the close is not yet in the machine's input. Takes in no other input.
  virtual bool HostClosing() { return false; }

  // Called by the machine at a poll or between pieces of work once an
  // ending signal came: true when the program is to end there and then.
  // False when the backend takes the signal in as input of its own, a
  // close stamped as the player's input is: the program then ends at the
  // poll that takes it in, where a replay of the session ends too.
  virtual bool SignalEndsAtOnce() { return true; }

  // Called by the machine after mode and palette changes, console writes
  // and at idle: the screen may have changed; show it if the backend shows
  // anything. Calls nothing back.
  virtual void Present(const ScreenView& screen) { (void)screen; }
};

// One line of the trace: "<ms> <event> <args>". Only the headless replay
// installs one.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Event(int64_t t_ns, const char* text) = 0;
};

// Receives every sound event, stamped with machine time, for rendering.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // divisor 0 means the speaker gate closed.
  virtual void Speaker(int64_t t_ns, int divisor) = 0;
  virtual void OplWrite(int64_t t_ns, uint8_t reg, uint8_t value) = 0;
};

}  // namespace pc
