/*
 * Counts identical answers per poll kind within one epoch to detect a waiting program, then picks
 * the idle's end from what its loop has read.
 */
#include "machine/core/poll_scheduler.h"

#include <algorithm>

namespace pc {

bool PollScheduler::Repeats(Kind kind, int64_t answer) const {
  const Record_& record = records_[kind];
  // Asked before Record, the fourth identical read is the first to pass: three recorded reads
  // leave repeats at 2.
  return record.valid && record.answer == answer && record.epoch == epoch_ &&
         record.repeats + 1 >= kRepeatsBeforeIdle;
}

void PollScheduler::Record(Kind kind, int64_t answer) {
  Record_& record = records_[kind];
  // A new epoch with the same input answer continues the wait, so it is not traced twice.
  if (!IsInputKind(kind) || (record.valid && record.answer != answer)) {
    waiting_traced_ = false;
  }
  const bool same =
      record.valid && record.answer == answer && record.epoch == epoch_;
  record = {true, answer, epoch_, same ? record.repeats + 1 : 0};
}

bool PollScheduler::TakeWaitToTrace(Kind kind) {
  if (!IsInputKind(kind) || waiting_traced_) return false;
  waiting_traced_ = true;
  return true;
}

int64_t PollScheduler::IdleDeadline(Kind kind, int64_t next_tick_or_timer_ns,
                                    int64_t next_second_ns) {
  if (IsInputKind(kind) && !clock_read_since_idle_) return INT64_MAX;
  // An input wait must read time again before a tick can bound its next idle.
  clock_read_since_idle_ = false;
  if (kind == kClock) return std::min(next_tick_or_timer_ns, next_second_ns);
  return next_tick_or_timer_ns;
}

}  // namespace pc
