// When a polling program is waiting, and until when the machine may idle.
//
// The game is written as busy loops. Every read of the world (the mouse,
// the keyboard, the tick count, the clock, the OPL2 status) is a poll.
// When the same poll gives the same answer a few times in a row with
// nothing changed in between (no input applied, no time passed through an
// idle), the program is plainly waiting; the machine then idles the backend
// until the next moment at which anything can change. The window sleeps
// there; the headless replay jumps there.
//
// A clock that nobody reads changes nothing: a wait whose loop read no
// clock and no OPL2 status since the last idle waits for input alone,
// however far away that is (the idle jump). A wait on the calendar clock
// also wakes at the next second; any other at the next tick edge or OPL2
// timer expiry.
//
// The machine owns one scheduler and asks it at every poll; the scheduler
// keeps only the record of the polls and does no waiting itself.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

class PollScheduler {
 public:
  enum Kind {
    kButtons,
    kMouseX,
    kMouseY,
    kKeyboard,
    kConsoleKey,  // input
    kTick,
    kClock,
    kOplStatus,  // time
    kKinds
  };

  // True for the polls that read the player's input.
  static bool IsInputKind(Kind kind) { return kind <= kConsoleKey; }

  // Called at the start of every poll of `kind`, before its read.
  void NoteRead(Kind kind) {
    if (!IsInputKind(kind)) clock_read_since_idle_ = true;
  }

  // True when this read of `kind` repeats the same `answer` often enough,
  // with nothing changed since, that the program is waiting.
  bool Repeats(Kind kind, int64_t answer) const;

  // Keeps the answer of a finished poll. A changed answer, or any read of
  // time, ends a wait: the next wait for input is traced again.
  void Record(Kind kind, int64_t answer);

  // Input was applied or time moved on through an idle or a wait: later
  // answers no longer repeat earlier ones.
  void Advance() { ++epoch_; }

  // The program began waiting on a poll of `kind`: true when this wait is
  // to be traced ("wait" is written once per wait for input).
  bool TakeWaitToTrace(Kind kind);

  // A short wait (WaitNs) ends any wait for input.
  void ForgetWait() { waiting_traced_ = false; }

  // Until when an idle of a poll of `kind` at `now_ns` may last, given the
  // next tick edge or OPL2 timer change and the next second of the clock:
  // INT64_MAX when only input can end the wait. Starts a new idle: the
  // clock counts as unread again.
  int64_t IdleDeadline(Kind kind, int64_t next_tick_or_timer_ns,
                       int64_t next_second_ns);

 private:
  struct Record_ {
    bool valid = false;
    int64_t answer = 0;
    uint64_t epoch = 0;
    int repeats = 0;
  };
  // A real polling loop reads thousands of times a tick; a few identical
  // reads in a row with nothing changed mean the program is waiting. Fewer
  // would let a plain "read, read" (Delay(0), two Delays in a row) lose
  // time that the PC would not have lost.
  static constexpr int kRepeatsBeforeIdle = 3;

  std::array<Record_, kKinds> records_{};
  uint64_t epoch_ = 1;  // moves on whenever input or time moved
  bool waiting_traced_ = false;
  // Set by every poll of the tick count, the clock or the OPL2 status;
  // cleared at each idle.
  bool clock_read_since_idle_ = false;
};

}  // namespace pc
