// FOUND388: the card is found, or not, by its own timer test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/core/console.h"
#include "machine/core/opl2/opl2_chip.h"
#include "machine/core/opl2_registers.h"
#include "machine/core/ports.h"
#include "platform/platform.h"
#include "sound/opl_voice.h"
#include "support/test_machine.h"

namespace sound_test {
namespace {

using namespace pc;
using testing_support::TestMachine;

constexpr uint8_t kStart1 = kOplTimer1Start;
// What the game's probe wants to see: the interrupt request and timer 1.
constexpr int kIrqTimer1 = kOplStatusIrq | kOplStatusTimer1;

std::string RowText(int row, int columns) {
  std::string text;
  for (int c = 0; c < columns; ++c) {
    text += static_cast<char>(pc::ConsoleCell(row - 1, c).character);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int RowColour(int row) { return pc::ConsoleCell(row - 1, 0).attribute & 0x0F; }

TEST(SbFound, AnswersAndLinesWithAndWithoutTheCard) {
  struct Case {
    const char* script;
    int result;
    const char* line13;
  };
  const Case cases[] = {
      {"fm yes\n60000 end\n", 1, "Found it..."},
      {"fm no\n60000 end\n", 0,
       "SB/ADLIB not found, sound options limited...."},
  };
  for (const Case& c : cases) {
    TestMachine m(c.script);
    int result = -1;
    double start = 0, end = 0;
    m.Run([&] {
      start = m.NowMs();
      result = SBFound();
      end = m.NowMs();
    });
    EXPECT_EQ(result, c.result) << c.script;
    EXPECT_EQ(RowText(11, 80), "Checking for SB/ADLIB card....");
    EXPECT_EQ(RowColour(11), 9);
    EXPECT_EQ(RowText(13, 80), c.line13);
    EXPECT_EQ(RowColour(13), 3);
    EXPECT_EQ(RowText(12, 80), "");
    // Both lines are written without a line break: the cursor stays at
    // the end of the second.
    EXPECT_EQ(m.machine().cursor_row(), 12);
    EXPECT_EQ(m.machine().cursor_column(),
              static_cast<int>(std::string(c.line13).size()));
    // Thirteen Delay(1) and one Delay(2), card or not: 14 to 15 ticks.
    EXPECT_GT(end - start, 14 * 54.9) << c.script;
    EXPECT_LE(end - start, 15 * 54.93) << c.script;
    const auto text = m.Events("text");
    ASSERT_GE(text.size(), 2u);
  }
}

TEST(SbFound, PortAccessesInOrderEachFollowedByItsTick) {
  TestMachine m("60000 end\n");
  int status_after = -1, status_later = -1;
  m.Run([&] {
    SBFound();
    status_after = pc::PortRead(kOplIndexPort) & kOplStatusFlags;
    Delay(5);
    status_later = pc::PortRead(kOplIndexPort) & kOplStatusFlags;
  });
  // The card's data writes, as the trace shows them: the index latch
  // selects the register each value goes to.
  std::vector<std::string> writes;
  std::vector<double> times;
  for (const auto& line : m.Events("opl ")) {
    writes.push_back(line.event);
    times.push_back(line.ms);
  }
  const std::vector<std::string> want = {"opl 04 60", "opl 04 80", "opl 02 FF",
                                         "opl 04 21", "opl 04 60", "opl 04 80"};
  EXPECT_EQ(writes, want);
  // Data writes are accesses 2, 4, 7, 9, 12 and 14; a Delay(1) follows
  // each access but the ninth, which waits two ticks.
  const int access[] = {2, 4, 7, 9, 12, 14};
  for (size_t i = 1; i < times.size(); ++i) {
    int ticks = access[i] - access[i - 1];
    if (access[i - 1] <= 9 && access[i] > 9) ++ticks;
    EXPECT_GT(times[i] - times[i - 1], (ticks - 1) * 54.92) << writes[i];
    EXPECT_LE(times[i] - times[i - 1], ticks * 54.93) << writes[i];
  }
  // The test leaves both timers stopped and masked, the flags clear.
  EXPECT_EQ(status_after, 0);
  EXPECT_EQ(status_later, 0);
}

// The same accesses on chips set up otherwise: only a timer 1 that really
// runs unmasked, with timer 2 quiet, gives the answer the game wants.
TEST(TimerTest, OnlyARunningUnmaskedTimerOneAnswers) {
  struct Case {
    const char* name;
    uint8_t start;  // the timer control value that starts the timers
    uint8_t timer2_preset;
    int first;  // the status flags before and after the run
    int second;
  };
  const Case cases[] = {
      {"timer 1 started, timer 2 masked", kStart1 | kOplTimer2Mask, 0, 0,
       kIrqTimer1},
      {"timer 1 masked", kStart1 | kOplTimer1Mask | kOplTimer2Mask, 0, 0, 0},
      {"timer 1 not started", kOplTimer2Mask, 0, 0, 0},
      {"nothing started or masked", 0, 0, 0, 0},
      {"timer 2 unmasked but stopped", kStart1, 0, 0, kIrqTimer1},
      // 256 steps of 320 us = 82 ms: within the two ticks.
      {"both running unmasked", kStart1 | kOplTimer2Start, 0, 0,
       kIrqTimer1 | kOplStatusTimer2},
      // 1 step of 320 us, but masked: no flag.
      {"timer 2 running masked", kStart1 | kOplTimer2Start | kOplTimer2Mask,
       0xFF, 0, kIrqTimer1},
  };
  constexpr int64_t kTick = 54925494;
  for (const Case& c : cases) {
    pc::Opl2Chip chip;
    int64_t t = 1000;
    auto write = [&](uint8_t reg, uint8_t value, int ticks = 1) {
      chip.WriteIndex(reg);
      t += kTick;
      chip.WriteData(value, t);
      t += ticks * kTick;
    };
    chip.WriteIndex(kOplTimer2Preset);
    chip.WriteData(c.timer2_preset, t);
    write(kOplTimerControl, kOplTimer1Mask | kOplTimer2Mask);
    write(kOplTimerControl, kOplTimerIrqReset);
    const int first = chip.ReadStatus(t) & kOplStatusFlags;
    t += kTick;
    write(kOplTimer1Preset, 0xFF);
    write(kOplTimerControl, c.start, 2);
    const int second = chip.ReadStatus(t) & kOplStatusFlags;
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(second, c.second) << c.name;
  }
}

TEST(TimerTest, TimerOneExpiresAfterItsSteps) {
  // Preset 0xFF expires one 80 us step after the start; preset 0 after 256.
  struct Case {
    uint8_t preset;
    int64_t expiry_ns;
  };
  for (const Case c :
       {Case{0xFF, 80000}, Case{0x00, 256 * 80000}, Case{0x9C, 100 * 80000}}) {
    pc::Opl2Chip chip;
    chip.WriteIndex(kOplTimer1Preset);
    chip.WriteData(c.preset, 0);
    chip.WriteIndex(kOplTimerControl);
    chip.WriteData(kStart1 | kOplTimer2Mask, 1000);
    EXPECT_EQ(chip.ReadStatus(1000 + c.expiry_ns - 1) & kOplStatusFlags, 0)
        << int(c.preset);
    EXPECT_EQ(chip.NextStatusChangeNs(1000), 1000 + c.expiry_ns)
        << int(c.preset);
    EXPECT_EQ(chip.ReadStatus(1000 + c.expiry_ns) & kOplStatusFlags, kIrqTimer1)
        << int(c.preset);
    // The flag stays until a write with the IRQ reset bit clears it.
    chip.WriteIndex(kOplTimerControl);
    chip.WriteData(kOplTimer1Mask | kOplTimer2Mask, 1000 + 3 * c.expiry_ns);
    EXPECT_EQ(chip.ReadStatus(1000 + 4 * c.expiry_ns) & kOplStatusFlags,
              kIrqTimer1);
    chip.WriteData(kOplTimerIrqReset, 1000 + 5 * c.expiry_ns);
    EXPECT_EQ(chip.ReadStatus(1000 + 6 * c.expiry_ns) & kOplStatusFlags, 0);
  }
}

}  // namespace
}  // namespace sound_test
