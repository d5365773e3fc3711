/*
 * Plays the PC under a DOS program: input, clock, screen, mouse, keyboard, speaker and FM card,
 * with an optional trace of what happens. Questions about input or time go through Poll, which
 * writes staged files, takes in due input, throws ProgramEnd when a close was asked for, and only
 * then reads the answer. A question repeated with the same answer lets the host idle until
 * something can change. epoch_ ties this together: input, waits and key reads advance it, and
 * equal answers count as repeats only within one epoch.
 */
#include "machine/machine.h"

#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "machine/default_palette.h"
#include "machine/dos_files.h"
#include "machine/keyboard.h"
#include "machine/printer.h"
#include "machine/program.h"
#include "machine/trace_format.h"

namespace pc {

namespace {
// Not owned. TheMachine() dereferences it unchecked, so InstallMachine() has to come first.
Machine* g_machine = nullptr;
// A signal handler may write only a type like this one; BeginPoll and EndIfHostAsksToClose turn
// the flag into an ordinary close.
volatile std::sig_atomic_t g_close_signal = 0;

// One tick lasts this many nanoseconds divided by kPitHz. Keeping the fraction undivided stops
// rounding errors from adding up over many ticks.
constexpr int64_t kNsPerTickNumerator = kPitPeriodsPerTick * kNsPerSecond;

// The tick arithmetic needs 128-bit intermediates: nanoseconds times the
// PIT rate leaves 64 bits after about three months of machine time, and a
// replay may run for 10^12 ms. GCC and Clang have the type; __extension__
// marks its one use as deliberate, so -Wpedantic still checks the rest.
__extension__ typedef __int128 Int128;
}  // namespace

Machine& TheMachine() { return *g_machine; }
void InstallMachine(Machine* machine) { g_machine = machine; }
bool MachineInstalled() { return g_machine != nullptr; }
void RequestCloseFromSignal() { g_close_signal = 1; }
bool CloseSignalled() { return g_close_signal != 0; }
void ResetCloseSignal() { g_close_signal = 0; }

Machine::Machine(const MachineConfig& config, Backend* backend)
    : config_(config), backend_(backend) {
  for (TextCell& cell : text_) cell = {' ', kTextDefaultAttribute};
  // Without the card opl_ stays empty, and the port and timer code tests for that.
  if (config_.fm_card) opl_.emplace();
}

Machine::~Machine() {
  // A replacement staged on a way out that passed no poll is still
  // written; the trace sink may be gone by now.
  trace_ = nullptr;
  CommitStagedFiles();
  // Another machine may have been installed since; its pointer must survive this one's end.
  if (g_machine == this) g_machine = nullptr;
}

// ---------------------------------------------------------------- input

void Machine::QueueInput(const InputEvent& event) { input_.push_back(event); }

void Machine::RequestClose() { close_requested_ = true; }

// Looks only at the front of the queue, so events must be queued in time order: a later one in
// front holds back those behind it.
void Machine::ApplyDueInput() {
  const int64_t now = backend_->NowNs();
  while (!input_.empty() && input_.front().t_ns <= now) {
    const InputEvent event = input_.front();
    input_.pop_front();
    // Whatever the event does, answers given before it no longer count towards idling.
    ++epoch_;
    // One button change per poll: the program must get the chance to see
    // a press before its release, however short the click.
    if (ApplyInput(event)) break;
  }
}

bool Machine::ApplyInput(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::kMove:
      // Rounds down to a multiple of the step: with a step of 2, 321 becomes 320.
      mouse_.x = std::clamp(event.a, 0, kMouseMaxX) / kMouseXStep * kMouseXStep;
      mouse_.y = std::clamp(event.b, 0, kMouseMaxY);
      return false;
    case InputEvent::Kind::kPress:
      // False also lets ApplyDueInput go on to the next event, as nothing happened that the
      // program could miss.
      if (!config_.mouse_installed) return false;
      mouse_.buttons |= event.a;
      return true;
    case InputEvent::Kind::kRelease:
      if (!config_.mouse_installed) return false;
      mouse_.buttons &= ~event.a;
      return true;
    case InputEvent::Kind::kKey:
      PushKeystroke(event.a, event.b);
      return false;
    case InputEvent::Kind::kClose:
      close_requested_ = true;
      return false;
  }
  return false;
}

void Machine::PushKeystroke(int scan, int character) {
  // A full type-ahead buffer drops the new key (the BIOS beeps).
  if (static_cast<int>(key_buffer_.size()) >= kKeyboardBufferSize) return;
  // Scan code in the high byte, character in the low one: scan 0x1E with 'a' (0x61) is stored as
  // 0x1E61.
  key_buffer_.push_back(
      static_cast<uint16_t>(((scan & 0xFF) << 8) | (character & 0xFF)));
}

void Machine::BeginPoll() {
  // The program is about to wait for input or the clock: what it staged
  // since it last waited is written now, as one replacement a file.
  CommitStagedFiles();
  backend_->CollectInput();
  ApplyDueInput();
  if (g_close_signal) close_requested_ = true;
  // The flag stays set, so a program that catches this and polls again is ended again.
  if (close_requested_) throw ProgramEnd{0, true, false};
}

// For output calls, which do not poll: a program that only writes text can still be closed.
// Setting the flag before the throw keeps text written during the ending from throwing a second
// time.
void Machine::EndIfHostAsksToClose() {
  if (close_requested_) return;  // the ending itself writes text
  if (g_close_signal || backend_->HostClosing()) {
    close_requested_ = true;
    throw ProgramEnd{0, true, false};
  }
}

// repeats leaves out the first answer, so repeats + 1 is the number of equal answers already given
// in this epoch. The one just read is not counted yet.
bool Machine::PollRepeats(PollKind kind, int64_t answer) {
  const PollRecord& record = polls_[kind];
  return record.valid && record.answer == answer && record.epoch == epoch_ &&
         record.repeats + 1 >= kRepeatsBeforeIdle;
}

void Machine::RecordPoll(PollKind kind, int64_t answer) {
  PollRecord& record = polls_[kind];
  const bool input_kind = kind == kPollButtons || kind == kPollX ||
                          kind == kPollY || kind == kPollKeyboard ||
                          kind == kPollConsoleKey;
  // Lets the next input wait write a new "wait" line. While the program keeps asking for input
  // alone and gets the same answer, one line covers the whole wait, however often the host wakes
  // it.
  if (!input_kind || (record.valid && record.answer != answer)) {
    waiting_traced_ = false;
  }
  const bool same = record.valid && record.answer == answer &&
                    record.epoch == epoch_;
  record = {true, answer, epoch_, same ? record.repeats + 1 : 0};
}

// Idles at most once per call. If the answer is still the same afterwards it is returned anyway,
// and the program's own loop asks again, with the count restarted by the new epoch.
template <typename Read>
int64_t Machine::Poll(PollKind kind, Read read) {
  BeginPoll();
  // Remembered so that a loop watching both input and the clock is woken for the clock too.
  if (kind == kPollTick || kind == kPollClock || kind == kPollOplStatus) {
    clock_read_since_idle_ = true;
  }
  int64_t answer = read();
  if (PollRepeats(kind, answer)) {
    IdleUntilSomethingChanges(kind);
    BeginPoll();
    answer = read();
  }
  RecordPoll(kind, answer);
  return answer;
}

void Machine::IdleUntilSomethingChanges(PollKind kind) {
  const bool input_kind = kind == kPollButtons || kind == kPollX ||
                          kind == kPollY || kind == kPollKeyboard ||
                          kind == kPollConsoleKey;
  // The picture is traced and presented before sleeping, so that the user sees what the program
  // drew before it began to wait.
  TraceFrameIfChanged();
  if (input_kind && !waiting_traced_) {
    Trace("wait");
    waiting_traced_ = true;
  }
  backend_->Present();
  EndIfHostAsksToClose();
  const int64_t now = backend_->NowNs();
  if (input_kind && !clock_read_since_idle_) {
    // Only input can end this wait.
    backend_->Idle(INT64_MAX);
    ++epoch_;
    return;
  }
  // Cleared for each idle; a loop that still watches the clock sets it again on its next round.
  clock_read_since_idle_ = false;
  int64_t deadline = NextTickOrTimerNs(now);
  if (kind == kPollClock) {
    // Seconds turn over relative to midnight, not to machine time 0. Started 0.5 s past a second
    // and now at 0.7 s, the sum is 1.2 s, the next second 2 s, and the deadline 1.5 s of machine
    // time.
    const int64_t since_midnight = config_.start_ns_since_local_midnight + now;
    const int64_t next_second =
        (since_midnight / kNsPerSecond + 1) * kNsPerSecond -
        config_.start_ns_since_local_midnight;
    deadline = std::min(deadline, next_second);
  }
  backend_->Idle(deadline);
  ++epoch_;
}

// ----------------------------------------------------------------- time

int32_t Machine::TickCountAt(int64_t t_ns) const {
  // Rounds down to whole ticks since local midnight and wraps to 0 after kTicksPerDay.
  const Int128 ns = config_.start_ns_since_local_midnight + t_ns;
  const Int128 ticks = ns * kPitHz / kNsPerTickNumerator;
  return static_cast<int32_t>(ticks % kTicksPerDay);
}

int64_t Machine::NextTickEdgeNs(int64_t t_ns) const {
  const Int128 ns = config_.start_ns_since_local_midnight + t_ns;
  const Int128 next_tick = ns * kPitHz / kNsPerTickNumerator + 1;
  // The first nanosecond at which the count has reached next_tick.
  const Int128 edge =
      (next_tick * kNsPerTickNumerator + kPitHz - 1) / kPitHz;
  return static_cast<int64_t>(edge - config_.start_ns_since_local_midnight);
}

int64_t Machine::NextTickOrTimerNs(int64_t t_ns) {
  int64_t next = NextTickEdgeNs(t_ns);
  if (opl_) {
    const int64_t timer = opl_->NextStatusChangeNs(t_ns);
    // A negative time means that no timer change is coming.
    if (timer >= 0) next = std::min(next, timer);
  }
  return next;
}

int32_t Machine::BiosTickCount() {
  return static_cast<int32_t>(
      Poll(kPollTick, [&] { return TickCountAt(backend_->NowNs()); }));
}

int64_t Machine::CalendarSeconds() {
  return Poll(kPollClock, [&] {
    return config_.start_epoch_seconds + backend_->NowNs() / kNsPerSecond;
  });
}

int Machine::TimeOfDaySeconds() {
  return static_cast<int>(Poll(kPollClock, [&] {
    const int64_t ns = config_.start_ns_since_local_midnight + backend_->NowNs();
    return (ns / kNsPerSecond) % 86400;
  }));
}

// An explicit delay sleeps at once, without the repeat count of Poll. A negative length counts as
// zero but still polls and presents.
void Machine::WaitNs(int64_t ns) {
  BeginPoll();
  TraceFrameIfChanged();
  backend_->Present();
  backend_->WaitUntil(backend_->NowNs() + std::max<int64_t>(ns, 0));
  ++epoch_;
  waiting_traced_ = false;
}

// ---------------------------------------------------------------- video

void Machine::SetVideoMode(int mode) {
  video_mode_ = mode;
  ++display_generation_;
  // Any other mode number is treated as the text mode and traced as mode 3.
  if (mode == 0x13) {
    frame_.fill(0);
    LoadDefaultPalette();
    Trace("mode 13");
  } else {
    for (TextCell& cell : text_) cell = {' ', kTextDefaultAttribute};
    cursor_row_ = 0;
    cursor_column_ = 0;
    Trace("mode 3");
  }
  // The first picture after a mode change is traced even if it equals the last one.
  frame_traced_ = false;
  backend_->Present();
}

void Machine::LoadDefaultPalette() {
  std::memcpy(dac_.data(), DefaultVgaPalette(), kDacBytes);
}

void Machine::SetDacBlock(const uint8_t* rgb, int first, int count) {
  first = std::clamp(first, 0, kDacEntries);
  // Cut to what is left after `first`: with 256 entries, first 250 and count 10 write 6.
  count = std::clamp(count, 0, kDacEntries - first);
  // Both are clamped into the DAC above.
  const auto from = static_cast<size_t>(first * 3);
  for (size_t i = 0; i < static_cast<size_t>(count * 3); ++i) {
    // DAC components have 6 bits; higher bits are dropped, not scaled, so 64 becomes 0.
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

void Machine::TraceFrameIfChanged() {
  if (!trace_ || video_mode_ != 0x13) return;
  // Holds the frame followed by the palette, so one checksum covers both and a change of palette
  // alone counts as a new picture.
  uint8_t* shown = traced_picture_.data();
  if (frame_traced_ && std::memcmp(shown, frame_.data(), kFrameBytes) == 0 &&
      std::memcmp(shown + kFrameBytes, dac_.data(), kDacBytes) == 0) {
    return;
  }
  std::memcpy(shown, frame_.data(), kFrameBytes);
  std::memcpy(shown + kFrameBytes, dac_.data(), kDacBytes);
  frame_traced_ = true;
  char line[64];
  std::snprintf(line, sizeof line, "frame %08X",
                static_cast<unsigned>(
                    crc32(0L, shown, kFrameBytes + kDacBytes)));
  Trace(line);
}

// ------------------------------------------------------------- console

void Machine::ConsoleClear() {
  // Cleared cells take the current text colour, while ScrollText fills its new row with the
  // default attribute.
  for (TextCell& cell : text_) cell = {' ', text_colour_};
  cursor_row_ = 0;
  cursor_column_ = 0;
}

void Machine::ConsoleSetTextColor(int colour) {
  text_colour_ = static_cast<uint8_t>(colour & 0x0F);
}

void Machine::ConsoleGotoXY(int column, int row) {
  if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) {
    return;  // conio ignores positions off the screen
  }
  cursor_column_ = column - 1;
  cursor_row_ = row - 1;
}

void Machine::ScrollText() {
  // Source and destination overlap; a forward copy is right because the rows move towards the
  // start.
  std::copy(text_.begin() + kTextColumns, text_.end(), text_.begin());
  for (size_t c = 0; c < kTextColumns; ++c) {
    text_[(kTextRows - 1) * kTextColumns + c] = {' ', kTextDefaultAttribute};
  }
  cursor_row_ = kTextRows - 1;
}

void Machine::PutTextChar(uint8_t ch, uint8_t attribute,
                          bool use_screen_colour) {
  if (ch == '\n') {
    // Console text moves straight down on a newline and needs its own '\r' to return to the first
    // column.
    if (use_screen_colour) cursor_column_ = 0;  // DOS stdout: CR+LF
    if (++cursor_row_ >= kTextRows) ScrollText();
    return;
  }
  if (ch == '\r') {
    cursor_column_ = 0;
    return;
  }
  if (ch == '\a') return;
  TextCell& cell =
      text_[static_cast<size_t>(cursor_row_ * kTextColumns + cursor_column_)];
  cell.character = ch;
  // Standard output leaves the cell's colour as it was.
  if (!use_screen_colour) cell.attribute = attribute;
  // Wraps as soon as the last column is filled, so the cursor is always on a valid cell for the
  // next character.
  if (++cursor_column_ >= kTextColumns) {
    cursor_column_ = 0;
    if (++cursor_row_ >= kTextRows) ScrollText();
  }
}

void Machine::ConsoleWrite(const char* text) {
  if (trace_) {
    // Traced before the text is placed, because the position is where it starts, counted from 1 as
    // in ConsoleGotoXY.
    Trace("text " + std::to_string(cursor_row_ + 1) + " " +
          std::to_string(cursor_column_ + 1) + " " +
          std::to_string(text_colour_) + " " + QuoteForTrace(text));
  }
  for (const char* p = text; *p; ++p) {
    PutTextChar(static_cast<uint8_t>(*p), text_colour_, false);
  }
  backend_->Present();
  EndIfHostAsksToClose();
}

void Machine::StdoutWrite(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
  Trace("stdout " + QuoteForTrace(text));
  // Redirected output goes to the host's stdout alone and leaves the simulated screen untouched.
  if (!config_.stdout_redirected) {
    for (const char* p = text; *p; ++p) {
      PutTextChar(static_cast<uint8_t>(*p), 0, true);
    }
  }
  backend_->Present();
  EndIfHostAsksToClose();
}

bool Machine::ConsoleKeyWaiting() {
  return Poll(kPollConsoleKey, [&] { return key_buffer_.empty() ? 0 : 1; }) !=
         0;
}

int Machine::ConsoleReadKey() {
  // No busy loop: Poll idles once the answer repeats, and throws ProgramEnd on a close.
  while (!ConsoleKeyWaiting()) {
  }
  const uint16_t key = key_buffer_.front();
  key_buffer_.pop_front();
  // The buffer changed, so earlier answers about it must not count as repeats.
  ++epoch_;
  return key & 0xFF;
}

TextCell Machine::Cell(int row, int column) const {
  // Row and column count from 0 here and are not checked.
  return text_[static_cast<size_t>(row * kTextColumns + column)];
}

// ---------------------------------------------------------------- mouse

bool Machine::MouseReset() {
  if (!config_.mouse_installed) return false;
  mouse_counter_ = -1;
  mouse_.x = (kMouseMaxX + 1) / 2;
  mouse_.y = (kMouseMaxY + 1) / 2;
  EmitCursorTraceIfChanged();
  return true;
}

void Machine::MouseShowCursor() {
  // Shows stop at 0 but hides add up: after two hides from 0, two shows are needed to get back.
  if (mouse_counter_ < 0) ++mouse_counter_;
  EmitCursorTraceIfChanged();
}

void Machine::MouseHideCursor() {
  --mouse_counter_;
  EmitCursorTraceIfChanged();
}

void Machine::EmitCursorTraceIfChanged() {
  const bool visible = mouse_cursor_visible();
  // Nested hides and shows that do not change what is seen add nothing to the trace.
  if (visible == traced_cursor_visible_) return;
  traced_cursor_visible_ = visible;
  Trace(visible ? "cursor on" : "cursor off");
  backend_->Present();
}

int Machine::MouseButtons() {
  return static_cast<int>(Poll(kPollButtons, [&] { return mouse_.buttons; }));
}

int Machine::MouseX() {
  return static_cast<int>(Poll(kPollX, [&] { return mouse_.x; }));
}

int Machine::MouseY() {
  return static_cast<int>(Poll(kPollY, [&] { return mouse_.y; }));
}

// ------------------------------------------------------------- keyboard

bool Machine::KeystrokeWaiting() {
  return Poll(kPollKeyboard, [&] { return key_buffer_.empty() ? 0 : 1; }) != 0;
}

uint16_t Machine::KeystrokeRead() {
  while (!KeystrokeWaiting()) {
  }
  const uint16_t key = key_buffer_.front();
  key_buffer_.pop_front();
  ++epoch_;
  return key;
}

// --------------------------------------------------------- sound, ports

void Machine::SpeakerToneOn(int hz) {
  if (hz < kSpeakerMinimumHz) return;  // 18 Hz or less: left as it was
  // The PIT cannot count below 1: a tone above its input clock is the
  // highest it can make, not silence.
  const int divisor = std::max(1, SpeakerDivisor(hz));
  // Compared by divisor, not by frequency: two tones that round to the same divisor sound alike,
  // and the second is not traced.
  if (divisor == speaker_divisor_) return;
  speaker_divisor_ = divisor;
  const int64_t now = backend_->NowNs();
  if (audio_) audio_->Speaker(now, divisor);
  Trace("tone " + std::to_string(hz));
}

void Machine::SpeakerToneOff() {
  // Divisor 0 stands for silence, which a tone never uses, as SpeakerToneOn keeps it at 1 or more.
  if (speaker_divisor_ == 0) return;
  speaker_divisor_ = 0;
  if (audio_) audio_->Speaker(backend_->NowNs(), 0);
  Trace("tone off");
}

uint8_t Machine::PortRead(uint16_t port) {
  if (port != kOplIndexPort || !opl_) return 0xFF;
  // A poll, since programs loop on the status until a timer runs out. The time is read inside, so
  // the answer after an idle uses the later moment.
  return static_cast<uint8_t>(Poll(kPollOplStatus, [&] {
    return opl_->ReadStatus(backend_->NowNs());
  }));
}

void Machine::PortWrite(uint16_t port, uint8_t value) {
  if (!opl_) return;
  const int64_t now = backend_->NowNs();
  if (port == kOplIndexPort) {
    opl_->WriteIndex(value);
  } else if (port == kOplDataPort) {
    // The chip returns the register chosen by the last index write, which the audio output and the
    // trace need beside the value.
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
  Trace(std::string("write ") + name + " " + std::to_string(bytes));
}

void Machine::Exit(int status) {
  // Written before the "exit" line and the throw. This method does not return; the program unwinds
  // to whoever catches ProgramEnd.
  CommitStagedFiles();
  Trace("exit " + std::to_string(status));
  throw ProgramEnd{status, false, false};
}

void Machine::Trace(const std::string& text) {
  if (trace_) trace_->Event(backend_->NowNs(), text.c_str());
}

}  // namespace pc
