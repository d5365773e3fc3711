// The scheduler's rules on their own: when a polling loop counts as
// waiting, and until when the machine may idle it.
#include "machine/core/poll_scheduler.h"

#include <gtest/gtest.h>

namespace {

using pc::PollScheduler;

// Reads `kind` with `answer` `times` times in a row, as Machine::Poll does;
// returns how many of those reads found the program waiting.
int WaitingReads(PollScheduler& s, PollScheduler::Kind kind, int64_t answer,
                 int times) {
  int waiting = 0;
  for (int i = 0; i < times; ++i) {
    s.NoteRead(kind);
    if (s.Repeats(kind, answer)) ++waiting;
    s.Record(kind, answer);
  }
  return waiting;
}

TEST(PollScheduler, AFewSameAnswersInARowMeanWaiting) {
  PollScheduler s;
  // A few reads of the same answer can be plain code ("read, read": two
  // Delays in a row); the fourth in a row is a loop, and so is every one
  // after it.
  EXPECT_EQ(WaitingReads(s, PollScheduler::kButtons, 0, 3), 0);
  EXPECT_EQ(WaitingReads(s, PollScheduler::kButtons, 0, 2), 2);
  // A changed answer starts the count again.
  EXPECT_EQ(WaitingReads(s, PollScheduler::kButtons, 1, 3), 0);
  // So does anything that moved input or time on.
  s.Advance();
  EXPECT_EQ(WaitingReads(s, PollScheduler::kButtons, 1, 3), 0);
  // Each kind keeps its own count.
  EXPECT_EQ(WaitingReads(s, PollScheduler::kMouseX, 320, 3), 0);
}

TEST(PollScheduler, IdleEndsAtTheNextChangeThatSomeoneWatches) {
  constexpr int64_t kTick = 1000;
  constexpr int64_t kSecond = 5000;
  struct Case {
    const char* name;
    PollScheduler::Kind read_before;  // read since the last idle
    PollScheduler::Kind idle_on;
    int64_t deadline;
  };
  const Case cases[] = {
      // Nobody read a clock: only input can end the wait (the idle jump).
      {"input loop without a clock", PollScheduler::kKeyboard,
       PollScheduler::kKeyboard, INT64_MAX},
      {"input loop that reads the ticks", PollScheduler::kTick,
       PollScheduler::kButtons, kTick},
      {"tick loop", PollScheduler::kTick, PollScheduler::kTick, kTick},
      {"OPL2 status loop", PollScheduler::kOplStatus, PollScheduler::kOplStatus,
       kTick},
      {"calendar clock loop, tick first", PollScheduler::kClock,
       PollScheduler::kClock, kTick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PollScheduler s;
    s.NoteRead(c.read_before);
    EXPECT_EQ(s.IdleDeadline(c.idle_on, kTick, kSecond), c.deadline);
    // An idle starts afresh: an input loop that then reads no clock waits
    // for input alone.
    EXPECT_EQ(s.IdleDeadline(PollScheduler::kButtons, kTick, kSecond),
              INT64_MAX);
  }
  PollScheduler s;
  s.NoteRead(PollScheduler::kClock);
  EXPECT_EQ(s.IdleDeadline(PollScheduler::kClock, 9000, kSecond), kSecond);
}

TEST(PollScheduler, WaitForInputIsTracedOncePerWait) {
  PollScheduler s;
  EXPECT_TRUE(s.TakeWaitToTrace(PollScheduler::kButtons));
  EXPECT_FALSE(s.TakeWaitToTrace(PollScheduler::kKeyboard));
  // A changed answer ends the wait.
  s.Record(PollScheduler::kButtons, 0);
  s.Record(PollScheduler::kButtons, 1);
  EXPECT_TRUE(s.TakeWaitToTrace(PollScheduler::kButtons));
  // Any read of time ends it too, and a wait on time is never traced.
  s.Record(PollScheduler::kTick, 7);
  EXPECT_FALSE(s.TakeWaitToTrace(PollScheduler::kTick));
  EXPECT_TRUE(s.TakeWaitToTrace(PollScheduler::kButtons));
  s.ForgetWait();
  EXPECT_TRUE(s.TakeWaitToTrace(PollScheduler::kMouseY));
}

}  // namespace
