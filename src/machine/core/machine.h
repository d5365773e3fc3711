// The machine core: every piece of state of the emulated PC (frame, DAC,
// text screen, mouse, keyboard buffer, OPL2 registers, speaker), shared by
// every backend. The service headers (video.h, mouse.h, ...) are thin
// functions over the one installed Machine.
//
// Polling. The game is written as busy loops. Each service that reads the
// world is a poll: it first takes in the input that is due (in order, at
// most one button change per poll, so no click is lost however short),
// and when the same poll repeats with the same answer, the program is
// plainly waiting, so the machine idles the backend until the next moment
// at which anything can change (poll_scheduler.h says when that is).
//
// The machine makes itself its backend's InputSink when it is made, and
// shows the backend its screen as a ScreenView (backend.h).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "machine/core/backend.h"
#include "machine/core/console.h"
#include "machine/core/machine_facts.h"
#include "machine/core/mouse.h"
#include "machine/core/opl2/opl2_chip.h"
#include "machine/core/poll_scheduler.h"
#include "machine/core/text_console.h"

namespace pc {

// The local wall-clock time at machine time 0 when nothing sets one (a
// replay script without a "start" line): 2000-01-01 12:00:00.
constexpr int64_t kDefaultStartEpochSeconds = 946728000;
constexpr int64_t kDefaultStartNsSinceMidnight = 12LL * 3600 * kNsPerSecond;

struct MachineConfig {
  bool display_present = true;
  bool mouse_installed = true;
  bool fm_card = true;
  // Local wall-clock time at machine time 0.
  int64_t start_epoch_seconds = kDefaultStartEpochSeconds;
  int64_t start_ns_since_local_midnight = kDefaultStartNsSinceMidnight;
  bool stdout_redirected = true;
};

class Machine final : public InputSink {
 public:
  // Connects itself to `backend` (Backend::Connect) at once.
  Machine(const MachineConfig& config, Backend* backend);
  ~Machine() override;

  const MachineConfig& config() const { return config_; }
  void SetTraceSink(TraceSink* sink) { trace_ = sink; }
  void SetAudioSink(AudioSink* sink) { audio_ = sink; }

  // InputSink, for the backend; tests queue input here too.
  void QueueInput(const InputEvent& event) override;
  int64_t NextQueuedInputNs() const override {
    return input_.empty() ? INT64_MAX : input_.front().t_ns;
  }
  int64_t NextTickOrTimerNs(int64_t t_ns) override;
  void NoteScriptEnd() override { Trace("end"); }
  bool CloseRequested() const override { return close_requested_; }
  bool WaitsForKeystroke() const override {
    return idle_kind_ == PollScheduler::kKeyboard;
  }

  // Signals: ask the program to end cleanly at its next poll.
  void RequestClose();
  bool close_requested() const { return close_requested_; }

  // The display as the backend shows it.
  ScreenView Screen() const;

  // Time.
  int64_t NowNs() { return backend_->NowNs(); }
  int32_t TickCountAt(int64_t t_ns) const;
  int64_t NextTickEdgeNs(int64_t t_ns) const;
  int32_t BiosTickCount();
  int64_t CalendarSeconds();
  int TimeOfDaySeconds();
  void WaitNs(int64_t ns);

  // Video.
  void SetVideoMode(int mode);
  int video_mode() const { return video_mode_; }
  uint8_t* frame() { return frame_.data(); }
  const uint8_t* dac() const { return dac_.data(); }
  void SetDacBlock(const uint8_t* rgb, int first, int count);
  // A counter that changes whenever the DAC or the mode changes.
  uint64_t display_generation() const { return display_generation_; }

  // Text console.
  void ConsoleClear();
  void ConsoleSetTextColor(int colour);
  void ConsoleGotoXY(int column, int row);
  void ConsoleWrite(const char* text);
  void StdoutWrite(const char* text);
  bool ConsoleKeyWaiting();
  int ConsoleReadKey();
  TextCell Cell(int row, int column) const { return text_.Cell(row, column); }
  int cursor_row() const { return text_.cursor_row(); }
  int cursor_column() const { return text_.cursor_column(); }

  // Mouse.
  bool MouseReset();
  void MouseShowCursor();
  void MouseHideCursor();
  // Function 3, one field per call: each read is a poll of its own, so
  // reading X right after the buttons never waits.
  int MouseButtons();
  int MouseX();
  int MouseY();
  int mouse_cursor_counter() const { return mouse_counter_; }
  bool mouse_cursor_visible() const {
    return config_.mouse_installed && mouse_counter_ == 0;
  }
  // The position as the driver holds it, without polling (for drawing
  // the cursor).
  MouseState mouse_state() const { return mouse_; }

  // Keyboard.
  bool KeystrokeWaiting();
  uint16_t KeystrokeRead();
  int keyboard_buffer_count() const {
    return static_cast<int>(key_buffer_.size());
  }

  // Sound and ports.
  void SpeakerToneOn(int hz);
  void SpeakerToneOff();
  uint8_t PortRead(uint16_t port);
  void PortWrite(uint16_t port, uint8_t value);

  // Printer, files, exit.
  void PrinterWrite(const char* text);
  void NoteFileWritten(const char* name, size_t bytes);
  [[noreturn]] void Exit(int status);

  // Trace helpers (no-ops without a sink).
  void Trace(const std::string& text);
  void TraceFrameIfChanged();
  bool tracing() const { return trace_ != nullptr; }

 private:
  using PollKind = PollScheduler::Kind;

  // Takes in the input that is due; ends the program when a close was
  // asked for.
  void BeginPoll();
  // Work that never polls (loading, writing text) still ends promptly on
  // a signal or a closed window: ends the program if one came, unless the
  // ending is already under way. Takes in no input, so a replay's
  // timeline stays as it was.
  void EndIfHostAsksToClose();
  // Runs one poll: `read` computes the answer; idles once when the answer
  // repeats, then reads again.
  template <typename Read>
  int64_t Poll(PollKind kind, Read read);
  void ApplyDueInput();
  bool ApplyInput(const InputEvent& event);
  void IdleUntilSomethingChanges(PollKind kind);
  void PushKeystroke(int scan, int character);
  void Present();
  void LoadDefaultPalette();
  void EmitCursorTraceIfChanged();
  // Keeps what the program reads now (ScreenView::input_focus).
  void NoteFocus(PollKind kind);

  MachineConfig config_;
  Backend* backend_;
  TraceSink* trace_ = nullptr;
  AudioSink* audio_ = nullptr;

  int video_mode_ = kModeText;
  std::array<uint8_t, kFrameBytes> frame_{};
  std::array<uint8_t, kDacBytes> dac_{};
  uint64_t display_generation_ = 0;
  bool frame_traced_ = false;

  TextConsole text_;

  MouseState mouse_{0, 320, 100};
  int mouse_counter_ = -1;
  bool traced_cursor_visible_ = false;

  std::deque<uint16_t> key_buffer_;
  std::deque<InputEvent> input_;
  bool close_requested_ = false;

  PollScheduler scheduler_;
  // The poll the program last idled on, until it polls anything else
  // (kKinds: none).
  PollKind idle_kind_ = PollScheduler::kKinds;
  InputFocus input_focus_ = InputFocus::kNone;
  bool clock_read_since_input_ = false;
  uint64_t focus_changes_ = 0;
  uint64_t files_written_ = 0;
  std::array<uint8_t, kFrameBytes + kDacBytes> traced_picture_{};

  std::optional<Opl2Chip> opl_;
  int speaker_divisor_ = 0;
};

// The one machine the service functions talk to.
Machine& TheMachine();
void InstallMachine(Machine* machine);
bool MachineInstalled();

// Async-signal-safe: the ending signals end the program cleanly at its next
// poll or text write, as a closed window does; where the backend takes them
// in as input instead (Backend::SignalEndsAtOnce), at the poll that takes
// that input in.
void RequestCloseFromSignal();
// True once RequestCloseFromSignal was called (backends end their sleeps).
bool CloseSignalled();
// A pipe's write end that RequestCloseFromSignal also writes a byte to, so
// that a backend asleep in a host wait that signals do not end can be
// woken (signal_wakeup.h); -1 for none.
void SetCloseSignalWakeFd(int fd);
// Forgets a signal that was taken, before another machine runs in the same
// process (tests).
void ResetCloseSignal();

}  // namespace pc
