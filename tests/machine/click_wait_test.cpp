// The two click waits, the start-up's and the plain one.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/test_machine.h"

using testing_support::TestMachine;

namespace {

// Runs WaitClickCredit against `script`; returns when it returned (ms), or
// -1 when the script ended first, and how many credit lines were printed.
struct Outcome {
  double returned_ms;
  size_t credit_lines;
};

Outcome RunCreditWait(const std::string& script) {
  testing_support::TempFolder folder;  // the printer file lands here
  TestMachine m(script + "5000 end\n");
  double returned = -1;
  m.Run([&] {
    InitMouse();
    WaitClickCredit();
    returned = m.NowMs();
  });
  return {returned, m.Events("print").size()};
}

TEST(WaitClickCredit, ButtonsAndCreditKeys) {
  struct Case {
    const char* name;
    const char* script;
    double returned_ms;
    size_t credit_lines;
  };
  const Case cases[] = {
      {"left alone", "100 press left\n200 release left\n", 200, 0},
      {"right alone", "100 press right\n200 release right\n", -1, 0},
      {"both down",
       "100 press right\n150 press left\n200 release left\n"
       "250 release right\n",
       -1, 0},
      {"right while left held ends the hold",
       "100 press left\n200 press right\n300 release right\n400 release left\n",
       200, 0},
      {"lowercase e while held",
       "100 press left\n150 key 18\n"
       "160 key 18\n200 release left\n",
       200, 2},
      {"uppercase E prints nothing",
       "100 press left\n150 key 18 69\n"
       "200 release left\n",
       200, 0},
      {"e before the press is taken once down",
       "50 key 18\n100 press left\n200 release left\n", 200, 1},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunCreditWait(c.script);
    EXPECT_DOUBLE_EQ(outcome.returned_ms, c.returned_ms) << c.name;
    EXPECT_EQ(outcome.credit_lines, c.credit_lines) << c.name;
  }
}

TEST(WaitClickCredit, PrinterLinesLandInTheCreditFile) {
  testing_support::TempFolder folder;
  TestMachine m(
      "100 press left\n150 key 18\n160 key 18\n200 release left\n"
      "1000 end\n");
  m.Run([&] {
    InitMouse();
    WaitClickCredit();
  });
  const auto bytes = folder.Read("GLINTER.PRN");
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text, std::string(kCreditLine) + kCreditLine);
}

TEST(WaitClick, WaitsForPressThenRelease) {
  TestMachine m(
      "100 press right\n150 release right\n300 press left\n"
      "450 release left\n1000 end\n");
  double returned = -1;
  m.Run([&] {
    InitMouse();
    WaitClick();
    returned = m.NowMs();
  });
  EXPECT_DOUBLE_EQ(returned, 450);
  // The program waited for the player: the trace says so once per wait.
  EXPECT_GE(m.Events("wait").size(), 1u);
}

}  // namespace
