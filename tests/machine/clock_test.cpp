// The BIOS tick clock: rate, midnight wrap, and Delay's waits.
#include "machine/core/clock.h"

#include <gtest/gtest.h>

#include "machine/core/machine_facts.h"
#include "platform/platform.h"
#include "support/test_machine.h"
#include "support/ticks.h"

using testing_support::TestMachine;

namespace {

using testing_support::kTickMs;

// One hour is 3600 * 1193182 / 65536 = 65543.3 ticks, which rounds down to 65543, and one second
// is 18.2, which gives 18.
TEST(TickClock, CountsFromMidnightAtTheBiosRate) {
  struct Case {
    const char* start;
    int32_t expected_ticks;
  };
  // ticks = floor(seconds since midnight * 1193182 / 65536)
  const Case cases[] = {
      {"2026-12-15T00:00:00", 0},       {"2026-12-15T00:00:01", 18},
      {"2026-12-15T01:00:00", 65543},   {"2026-12-15T12:00:00", 786521},
      {"2026-12-15T23:59:59", 1573024},
  };
  for (const Case& c : cases) {
    TestMachine m(std::string("start ") + c.start + "\n100 end\n");
    int32_t ticks = -1;
    m.Run([&] { ticks = ReadTickCount(); });
    EXPECT_EQ(ticks, c.expected_ticks) << c.start;
  }
}

// The start lies one second, about 18 ticks, before midnight. Forty different readings span 39
// ticks, a little over two seconds, so midnight falls inside them and the script's five seconds
// are enough.
TEST(TickClock, WrapsToZeroAfterTheLastTickOfTheDay) {
  TestMachine m("start 2026-12-15T23:59:59\n5000 end\n");
  std::vector<int32_t> seen;
  m.Run([&] {
    int32_t last = ReadTickCount();
    seen.push_back(last);
    while (seen.size() < 40) {
      const int32_t now = ReadTickCount();
      // The loop reads the same tick many times over, so a reading is kept only when it differs
      // from the one before.
      if (now != last) seen.push_back(now);
      last = now;
    }
  });
  ASSERT_EQ(seen.size(), 40u);
  int wraps = 0;
  for (size_t i = 1; i < seen.size(); ++i) {
    if (seen[i] == 0) {
      ++wraps;
      EXPECT_EQ(seen[i - 1], pc::kTicksPerDay - 1);
    } else {
      // Away from midnight each kept value is exactly one higher, so the polling may not skip a
      // tick.
      EXPECT_EQ(seen[i], seen[i - 1] + 1);
    }
  }
  EXPECT_EQ(wraps, 1);
}

TEST(Delay, EndsAfterItsTicksAcrossMidnight) {
  struct Case {
    const char* start;
    int ticks;
  };
  const Case cases[] = {
      {"2026-12-15T12:00:00", 1},
      {"2026-12-15T12:00:00", 19},
      {"2026-12-15T23:59:59", 40},  // spans midnight
      {"2026-12-15T23:59:59", 1},
  };
  for (const Case& c : cases) {
    TestMachine m(std::string("start ") + c.start + "\n60000 end\n");
    int32_t before = 0, after = 0;
    double start_ms = 0, end_ms = 0;
    m.Run([&] {
      before = ReadTickCount();
      start_ms = m.NowMs();
      Delay(c.ticks);
      end_ms = m.NowMs();
      after = ReadTickCount();
    });
    // Past midnight `after` is smaller than `before`, and adding a day's ticks mends the
    // difference. From 15 ticks before the wrap to tick 25 it gives 25 + 15 = 40.
    const int32_t elapsed =
        (after - before + pc::kTicksPerDay) % pc::kTicksPerDay;
    EXPECT_EQ(elapsed, c.ticks) << c.start << " Delay(" << c.ticks << ")";
    // The real time lies between n - 1 and n tick periods.
    EXPECT_GT(end_ms - start_ms, (c.ticks - 1) * kTickMs - 0.001);
    // Delay may begin partway through a tick, so its first tick can be short: Delay(1) may take
    // anything from almost nothing to one full period. The 0.001 ms allows for rounding.
    EXPECT_LE(end_ms - start_ms, c.ticks * kTickMs + 0.001);
  }
}

TEST(Delay, ZeroOrLessReturnsAfterTheSecondReading) {
  for (int ticks : {0, -5}) {
    TestMachine m("100 end\n");
    double end_ms = -1;
    m.Run([&] {
      Delay(ticks);
      end_ms = m.NowMs();
    });
    // Time must not move at all. The starting value of -1 shows that Delay really returned, since
    // a run cut short would leave it there.
    EXPECT_EQ(end_ms, 0.0);
  }
}

TEST(Clock, CalendarAndTimeOfDayFollowTheStart) {
  TestMachine m("start 2026-12-15T21:30:00\n5000 end\n");
  int64_t calendar = 0;
  int second_of_day = 0, later = 0;
  m.Run([&] {
    calendar = pc::CalendarSeconds();
    second_of_day = pc::TimeOfDaySeconds();
    // The start is on a whole second, so this loop runs until the next one begins, exactly 1000 ms
    // into the run.
    while (pc::TimeOfDaySeconds() == second_of_day) {
    }
    later = pc::TimeOfDaySeconds();
  });
  // Seconds since 1970 with the start time taken as it stands, without a time zone: 1797292800 for
  // the midnight plus 77400 for 21:30.
  EXPECT_EQ(calendar, 1797370200);  // 2026-12-15 21:30:00 as the PC keeps it
  EXPECT_EQ(second_of_day, 21 * 3600 + 30 * 60);
  EXPECT_EQ(later, second_of_day + 1);
  EXPECT_NEAR(m.NowMs(), 1000.0, 0.001);
}

TEST(Clock, ShortWaitsAdvanceExactly) {
  TestMachine m("100 end\n");
  double after_us = 0, after_ms = 0;
  m.Run([&] {
    pc::BiosWaitMicroseconds(10000);
    after_us = m.NowMs();
    pc::BusyWaitMilliseconds(1);
    after_ms = m.NowMs();
  });
  // 10000 microseconds are 10 ms. The second reading counts from the start of the run too, so it
  // shows 10 + 1 = 11.
  EXPECT_DOUBLE_EQ(after_us, 10.0);
  EXPECT_DOUBLE_EQ(after_ms, 11.0);
}

}  // namespace
