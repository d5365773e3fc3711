/*
 * Runs the emulated PC as the program sees it: clock, screen, mouse, keyboard, sound ports and
 * files, over a backend that supplies time and input. Reads of input or the clock go through Poll,
 * which commits staged files, applies due input, and idles when the scheduler finds the same
 * question repeated. Output calls change the machine's state, trace the change and in most cases
 * present the screen. Ending travels as a thrown ProgramEnd, so calls that poll, write text or
 * exit may not return. Trace lines follow the order of the program's own actions, so the order of
 * steps inside a method matters.
 */
#include "machine/core/machine.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "machine/core/default_palette.h"
#include "machine/core/dos_files.h"
#include "machine/core/keyboard.h"
#include "machine/core/printer.h"
#include "machine/core/program_end.h"
#include "machine/core/trace_format.h"
#include "machine/host_files/output_stream.h"

namespace pc {

namespace {
Machine* g_machine = nullptr;
// Written from a signal handler, where volatile sig_atomic_t is one of the few types that may be
// stored to.
volatile std::sig_atomic_t g_close_signal = 0;
// Lock-free, so that the signal handler may read it.
std::atomic<int> g_close_wake_fd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int64_t kNsPerTickNumerator = kPitPeriodsPerTick * kNsPerSecond;

// The tick arithmetic needs 128-bit intermediates: nanoseconds times the
// PIT rate leaves 64 bits after about three months of machine time, and a
// replay may run for 10^12 ms. GCC and Clang have the type; __extension__
// marks its one use as deliberate, so -Wpedantic still checks the rest.
__extension__ typedef __int128 Int128;
}  // namespace

// Dereferences without a test, so a machine must have been installed first; MachineInstalled tells
// whether one is.
Machine& TheMachine() { return *g_machine; }
void InstallMachine(Machine* machine) { g_machine = machine; }
bool MachineInstalled() { return g_machine != nullptr; }
void RequestCloseFromSignal() {
  g_close_signal = 1;
  // Relaxed order is enough, as only the descriptor's own value is needed; -1 means that nobody
  // asked to be woken.
  const int fd = g_close_wake_fd.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const char byte = 1;
    // Async-signal-safe; a full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
}
void SetCloseSignalWakeFd(int fd) { g_close_wake_fd.store(fd); }
bool CloseSignalled() { return g_close_signal != 0; }
void ResetCloseSignal() { g_close_signal = 0; }

// The backend receives this pointer and a first view while the constructor is still running, so
// members that Screen reads must already be initialised by then.
Machine::Machine(const MachineConfig& config, Backend* backend)
    : config_(config), backend_(backend) {
  if (config_.fm_card) opl_.emplace();
  backend_->Connect(this, Screen());
}

Machine::~Machine() {
  // A replacement staged on a way out that passed no poll is still
  // written; the trace sink may be gone by now.
  trace_ = nullptr;
  CommitStagedFiles();
  // A machine that was never installed, or has been replaced, must not clear another one's
  // pointer.
  if (g_machine == this) g_machine = nullptr;
}

// ---------------------------------------------------------------- polls

void Machine::BeginPoll() {
  // The program is about to wait for input or the clock: what it staged
  // since it last waited is written now, as one replacement a file.
  CommitStagedFiles();
  backend_->CollectInput();
  // Input is applied before the close test and before the caller's read, so the read answers with
  // what is due by now. On a close the throw comes first and the read does not happen.
  ApplyDueInput();
  if (g_close_signal && backend_->SignalEndsAtOnce()) close_requested_ = true;
  if (close_requested_) throw ProgramEnd{0, true, false};
}

// The close test for places that wait for nothing, such as text output. Once close_requested_ is
// set it returns at once; otherwise text written during the ending would throw a second time.
void Machine::EndIfHostAsksToClose() {
  if (close_requested_) return;  // the ending itself writes text
  if ((g_close_signal && backend_->SignalEndsAtOnce()) ||
      backend_->HostClosing()) {
    close_requested_ = true;
    throw ProgramEnd{0, true, false};
  }
}

// Answers one question of the program through `read`. If the scheduler judges the answer a repeat,
// the machine idles once, lets new input in and reads again. That second answer is returned even
// if unchanged, so a caller that needs a key has to loop.
template <typename Read>
int64_t Machine::Poll(PollKind kind, Read read) {
  // A question of another kind ends the idle phase that idle_kind_ recorded; kKinds stands for
  // none.
  if (kind != idle_kind_) idle_kind_ = PollScheduler::kKinds;
  BeginPoll();
  scheduler_.NoteRead(kind);
  NoteFocus(kind);
  int64_t answer = read();
  if (scheduler_.Repeats(kind, answer)) {
    IdleUntilSomethingChanges(kind);
    BeginPoll();
    answer = read();
  }
  scheduler_.Record(kind, answer);
  return answer;
}

// Works out from the kind of question what the program is waiting for. Mouse and BIOS keyboard
// reads set the focus and clear the clock flag; clock, tick and sound status reads keep the focus
// and set the flag. The counter moves only when the pair changes, so repeated polls of one kind
// leave it alone.
void Machine::NoteFocus(PollKind kind) {
  InputFocus focus = input_focus_;
  bool clock_read = clock_read_since_input_;
  switch (kind) {
    case PollScheduler::kButtons:
    case PollScheduler::kMouseX:
    case PollScheduler::kMouseY:
      focus = InputFocus::kMouse;
      clock_read = false;
      break;
    case PollScheduler::kKeyboard:
      focus = InputFocus::kKeyboard;
      clock_read = false;
      break;
    // A console key check says nothing about the focus, so both values stay.
    case PollScheduler::kConsoleKey:
      break;
    default:
      clock_read = true;
      break;
  }
  if (focus == input_focus_ && clock_read == clock_read_since_input_) return;
  input_focus_ = focus;
  clock_read_since_input_ = clock_read;
  ++focus_changes_;
}

void Machine::IdleUntilSomethingChanges(PollKind kind) {
  // The picture is traced and shown before the wait, because the program may have drawn since the
  // last poll and would otherwise idle behind a stale screen.
  TraceFrameIfChanged();
  if (scheduler_.TakeWaitToTrace(kind)) Trace("wait");
  Present();
  EndIfHostAsksToClose();
  idle_kind_ = kind;
  const int64_t now = backend_->NowNs();
  const int64_t since_midnight = config_.start_ns_since_local_midnight + now;
  // The next whole second of local time, turned back into machine time. With a start 0.5 s past
  // midnight and now at 0.7 s, local time is 1.2 s, the next second is 2 s, and the result is 1.5
  // s.
  const int64_t next_second =
      (since_midnight / kNsPerSecond + 1) * kNsPerSecond -
      config_.start_ns_since_local_midnight;
  backend_->Idle(
      scheduler_.IdleDeadline(kind, NextTickOrTimerNs(now), next_second));
  scheduler_.Advance();
}

// ----------------------------------------------------------------- time

int32_t Machine::TickCountAt(int64_t t_ns) const {
  const Int128 ns = config_.start_ns_since_local_midnight + t_ns;
  const Int128 ticks = ns * kPitHz / kNsPerTickNumerator;
  // The count starts again at zero each midnight, so a caller comparing two readings may see the
  // later one smaller.
  return static_cast<int32_t>(ticks % kTicksPerDay);
}

int64_t Machine::NextTickEdgeNs(int64_t t_ns) const {
  const Int128 ns = config_.start_ns_since_local_midnight + t_ns;
  const Int128 next_tick = ns * kPitHz / kNsPerTickNumerator + 1;
  // The first nanosecond at which the count has reached next_tick.
  const Int128 edge = (next_tick * kNsPerTickNumerator + kPitHz - 1) / kPitHz;
  return static_cast<int64_t>(edge - config_.start_ns_since_local_midnight);
}

int64_t Machine::NextTickOrTimerNs(int64_t t_ns) {
  int64_t next = NextTickEdgeNs(t_ns);
  if (opl_) {
    const int64_t timer = opl_->NextStatusChangeNs(t_ns);
    // A negative answer is no time at all and must not win the minimum.
    if (timer >= 0) next = std::min(next, timer);
  }
  return next;
}

int32_t Machine::BiosTickCount() {
  return static_cast<int32_t>(Poll(
      PollScheduler::kTick, [&] { return TickCountAt(backend_->NowNs()); }));
}

int64_t Machine::CalendarSeconds() {
  return Poll(PollScheduler::kClock, [&] {
    return config_.start_epoch_seconds + backend_->NowNs() / kNsPerSecond;
  });
}

int Machine::TimeOfDaySeconds() {
  return static_cast<int>(Poll(PollScheduler::kClock, [&] {
    const int64_t ns =
        config_.start_ns_since_local_midnight + backend_->NowNs();
    return (ns / kNsPerSecond) % 86400;
  }));
}

// An unconditional sleep, unlike Poll: no answer is compared. Staged files and the current picture
// go out before it starts, and a negative length counts as zero. The scheduler then forgets its
// wait, so polls from before the sleep do not count towards a later one.
void Machine::WaitNs(int64_t ns) {
  BeginPoll();
  TraceFrameIfChanged();
  Present();
  backend_->WaitUntil(backend_->NowNs() + std::max<int64_t>(ns, 0));
  scheduler_.Advance();
  scheduler_.ForgetWait();
}

// ---------------------------------------------------------------- video

void Machine::SetVideoMode(int mode) {
  video_mode_ = mode;
  ++display_generation_;
  if (mode == kModeVga) {
    frame_.fill(0);
    LoadDefaultPalette();
    Trace("mode 13");
  } else {
    text_.Reset();
    Trace("mode 3");
  }
  // Forces a frame line for the first picture after a mode change, even if it equals the last one
  // traced.
  frame_traced_ = false;
  Present();
}

// The frame and palette are handed over as pointers into the machine, not copies: they show later
// drawing too and are valid only while the machine lives.
ScreenView Machine::Screen() const {
  ScreenView view;
  view.mode = video_mode_;
  view.frame = frame_.data();
  view.dac = dac_.data();
  view.generation = display_generation_;
  view.cells = text_.cells();
  view.cursor_row = text_.cursor_row();
  view.cursor_column = text_.cursor_column();
  view.mouse_visible = mouse_cursor_visible();
  view.mouse = mouse_;
  view.input_focus = input_focus_;
  view.clock_read_since_input = clock_read_since_input_;
  view.focus_changes = focus_changes_;
  view.files_written = files_written_;
  return view;
}

void Machine::Present() { backend_->Present(Screen()); }

void Machine::LoadDefaultPalette() {
  std::memcpy(dac_.data(), DefaultVgaPalette(), kDacBytes);
}

void Machine::SetDacBlock(const uint8_t* rgb, int first, int count) {
  first = std::clamp(first, 0, kDacEntries);
  // The count is limited by what is left after `first`: in a DAC of 256 entries, first 250 and
  // count 10 leave 6.
  count = std::clamp(count, 0, kDacEntries - first);
  // Both are clamped into the DAC above.
  const auto from = static_cast<size_t>(first * 3);
  for (size_t i = 0; i < static_cast<size_t>(count * 3); ++i) {
    // A VGA DAC holds six bits per colour component.
    dac_[from + i] = rgb[i] & 63;
  }
  ++display_generation_;
  if (trace_) {
    char line[64];
    std::snprintf(line, sizeof line, "palette %08X",
                  static_cast<unsigned>(crc32(0L, dac_.data(), kDacBytes)));
    Trace(line);
  }
}

// Compares the picture with the copy last traced, palette included, so a pure palette change also
// gives a frame line. The copy keeps frame and palette back to back, which lets one checksum cover
// both.
void Machine::TraceFrameIfChanged() {
  if (!trace_ || video_mode_ != kModeVga) return;
  uint8_t* shown = traced_picture_.data();
  if (frame_traced_ && std::memcmp(shown, frame_.data(), kFrameBytes) == 0 &&
      std::memcmp(shown + kFrameBytes, dac_.data(), kDacBytes) == 0) {
    return;
  }
  std::memcpy(shown, frame_.data(), kFrameBytes);
  std::memcpy(shown + kFrameBytes, dac_.data(), kDacBytes);
  frame_traced_ = true;
  char line[64];
  std::snprintf(
      line, sizeof line, "frame %08X",
      static_cast<unsigned>(crc32(0L, shown, kFrameBytes + kDacBytes)));
  Trace(line);
}

// ------------------------------------------------------------- console

void Machine::ConsoleClear() { text_.Clear(); }

void Machine::ConsoleSetTextColor(int colour) { text_.SetColour(colour); }

void Machine::ConsoleGotoXY(int column, int row) { text_.GotoXY(column, row); }

void Machine::ConsoleWrite(const char* text) {
  // Traced before the write, while the cursor still stands where the text begins. Rows and columns
  // are written from 1, so the top left corner gives "text 1 1".
  if (trace_) {
    Trace("text " + std::to_string(text_.cursor_row() + 1) + " " +
          std::to_string(text_.cursor_column() + 1) + " " +
          std::to_string(text_.colour()) + " " + QuoteForTrace(text));
  }
  text_.Write(text);
  Present();
  EndIfHostAsksToClose();
}

void Machine::StdoutWrite(const char* text) {
  WriteStandardOutput(text);
  Trace("stdout " + QuoteForTrace(text));
  // Redirected output stays off the emulated screen but is still written and traced.
  if (!config_.stdout_redirected) text_.WriteStdout(text);
  Present();
  EndIfHostAsksToClose();
}

bool Machine::ConsoleKeyWaiting() {
  return Poll(PollScheduler::kConsoleKey,
              [&] { return key_buffer_.empty() ? 0 : 1; }) != 0;
}

int Machine::ConsoleReadKey() {
  // The empty body does not spin freely: the poll inside idles when its answer repeats, and throws
  // if the machine is to close.
  while (!ConsoleKeyWaiting()) {
  }
  const uint16_t key = key_buffer_.front();
  key_buffer_.pop_front();
  scheduler_.Advance();
  // Only the character code is returned: 0x1E61 gives 0x61, 'a'.
  return key & 0xFF;
}

// ---------------------------------------------------------------- mouse

bool Machine::MouseReset() {
  if (!config_.mouse_installed) return false;
  // The cursor count starts one below zero, so a single show brings it to 0.
  mouse_counter_ = -1;
  mouse_.x = (kMouseMaxX + 1) / 2;
  mouse_.y = (kMouseMaxY + 1) / 2;
  EmitCursorTraceIfChanged();
  return true;
}

void Machine::MouseShowCursor() {
  // Shows stop at zero while hides keep counting down: after two hides from 0, two shows are
  // needed to get back.
  if (mouse_counter_ < 0) ++mouse_counter_;
  EmitCursorTraceIfChanged();
}

void Machine::MouseHideCursor() {
  --mouse_counter_;
  EmitCursorTraceIfChanged();
}

void Machine::EmitCursorTraceIfChanged() {
  const bool visible = mouse_cursor_visible();
  // Nested hides change the count but not what is visible, so they leave no trace line.
  if (visible == traced_cursor_visible_) return;
  traced_cursor_visible_ = visible;
  Trace(visible ? "cursor on" : "cursor off");
  Present();
}

int Machine::MouseButtons() {
  return static_cast<int>(
      Poll(PollScheduler::kButtons, [&] { return mouse_.buttons; }));
}

int Machine::MouseX() {
  return static_cast<int>(
      Poll(PollScheduler::kMouseX, [&] { return mouse_.x; }));
}

int Machine::MouseY() {
  return static_cast<int>(
      Poll(PollScheduler::kMouseY, [&] { return mouse_.y; }));
}

// ------------------------------------------------------------- keyboard

bool Machine::KeystrokeWaiting() {
  return Poll(PollScheduler::kKeyboard,
              [&] { return key_buffer_.empty() ? 0 : 1; }) != 0;
}

// Takes from the same buffer as ConsoleReadKey, so a key read by one is gone for the other. Here
// scan code and character are both kept.
uint16_t Machine::KeystrokeRead() {
  while (!KeystrokeWaiting()) {
  }
  const uint16_t key = key_buffer_.front();
  key_buffer_.pop_front();
  scheduler_.Advance();
  return key;
}

// --------------------------------------------------------- sound, ports

void Machine::SpeakerToneOn(int hz) {
  if (hz < kSpeakerMinimumHz) return;  // 18 Hz or less: left as it was
  // The PIT cannot count below 1: a tone above its input clock is the
  // highest it can make, not silence.
  const int divisor = std::max(1, SpeakerDivisor(hz));
  // Compares divisors, not frequencies: two tones that round to the same divisor sound alike, so
  // the second makes no event.
  if (divisor == speaker_divisor_) return;
  speaker_divisor_ = divisor;
  const int64_t now = backend_->NowNs();
  if (audio_) audio_->Speaker(now, divisor);
  Trace("tone " + std::to_string(hz));
}

void Machine::SpeakerToneOff() {
  // Divisor 0 stands for silence, which is why SpeakerToneOn keeps its divisor at 1 or more.
  if (speaker_divisor_ == 0) return;
  speaker_divisor_ = 0;
  if (audio_) audio_->Speaker(backend_->NowNs(), 0);
  Trace("tone off");
}

uint8_t Machine::PortRead(uint16_t port) {
  // Ports that nothing answers read as all ones, without counting as a poll.
  if (port != kOplIndexPort || !opl_) return 0xFF;
  return static_cast<uint8_t>(Poll(PollScheduler::kOplStatus, [&] {
    return opl_->ReadStatus(backend_->NowNs());
  }));
}

void Machine::PortWrite(uint16_t port, uint8_t value) {
  if (!opl_) return;
  // Taken once, so that the chip and the audio sink see the write at the same instant.
  const int64_t now = backend_->NowNs();
  if (port == kOplIndexPort) {
    opl_->WriteIndex(value);
  } else if (port == kOplDataPort) {
    // The data port carries no register number; the chip returns the register it wrote, as chosen
    // by the earlier index write.
    const uint8_t reg = opl_->WriteData(value, now);
    if (audio_) audio_->OplWrite(now, reg, value);
    if (trace_) {
      char line[32];
      std::snprintf(line, sizeof line, "opl %02X %02X", reg, value);
      Trace(line);
    }
  }
}

// ------------------------------------------------- printer, files, exit

void Machine::PrinterWrite(const char* text) {
  Trace(std::string("print ") + QuoteForTrace(text));
  AppendToFile(kPrinterFileName, text);
}

void Machine::NoteFileWritten(const char* name, size_t bytes) {
  ++files_written_;
  Trace(std::string("write ") + name + " " + std::to_string(bytes));
}

void Machine::Exit(int status) {
  // No poll follows an exit, so staged files are committed here; the destructor would do it only
  // after tracing has been switched off.
  CommitStagedFiles();
  Trace("exit " + std::to_string(status));
  throw ProgramEnd{status, false, false};
}

void Machine::Trace(const std::string& text) {
  if (trace_) trace_->Event(backend_->NowNs(), text.c_str());
}

}  // namespace pc
