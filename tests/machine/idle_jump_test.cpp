// A headless wait jumps straight to the next moment at which anything can
// change: input alone when the program reads no clock, every tick edge or
// OPL2 timer when it does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "machine/core/machine.h"
#include "machine/core/machine_facts.h"
#include "machine/core/opl2_registers.h"
#include "machine/core/program_end.h"
#include "machine/headless/headless_backend.h"

namespace {

// Counts how often the program idled.
class CountingBackend : public pc::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void Idle(int64_t deadline_ns) override {
    // Counted before the base call, so an idle that ends in an exception still counts.
    ++idles;
    HeadlessBackend::Idle(deadline_ns);
  }
  int idles = 0;
};

struct Outcome {
  double returned_ms = -1;  // -1: the script ended first
  int idles = 0;
};

// Runs one wait on a fresh machine under the given script. If ProgramEnd cuts the wait short, the
// time is never stored and stays -1. The idle count is taken on both paths, and the machine is
// uninstalled before it goes out of scope.
Outcome RunWait(const std::string& body_script,
                const std::function<void(pc::Machine&)>& wait) {
  pc::ReplayScript script;
  std::string error;
  EXPECT_TRUE(
      pc::ParseReplayScript("glinter-replay 1\n" + body_script, script, error))
      << error;
  CountingBackend backend(script);
  pc::Machine machine(pc::MachineConfig{}, &backend);
  pc::InstallMachine(&machine);
  Outcome outcome;
  try {
    wait(machine);
    outcome.returned_ms = static_cast<double>(machine.NowNs()) / 1e6;
  } catch (const pc::ProgramEnd&) {
  }
  outcome.idles = backend.idles;
  pc::InstallMachine(nullptr);
  return outcome;
}

// The empty body is enough: polling the buttons is itself what lets the machine idle and time move
// on.
void WaitForPress(pc::Machine& m) {
  while (m.MouseButtons() == 0) {
  }
}

TEST(IdleJump, WaitsOnlyAsLongAsSomethingCanChange) {
  // In milliseconds; as nanoseconds it is 1e18, which still fits in an int64_t. Stepping there
  // tick by tick would take billions of idles, so the small limits below hold only if the wait
  // jumps.
  constexpr double kFar = 1e12;  // the latest time a script may name
  // Tick edges from the default start, 12:00:00: the third one.
  const double third_tick_ms = [] {
    pc::ReplayScript none;
    pc::HeadlessBackend b(none);
    pc::Machine m(pc::MachineConfig{}, &b);
    int64_t t = 0;
    // Feeding each edge back in gives the one after it. The machine has the same default
    // configuration as the one in RunWait, so the edges fall at the same times.
    for (int i = 0; i < 3; ++i) t = m.NextTickEdgeNs(t);
    return static_cast<double>(t) / 1e6;
  }();
  struct Case {
    const char* name;
    const char* script;
    std::function<void(pc::Machine&)> wait;
    double returned_ms;
    int max_idles;
  };
  const Case cases[] = {
      {"input alone: one jump to the press", "1000000000000 press left\n",
       WaitForPress, kFar, 3},
      {"input alone: one jump to the script's end", "1000000000000 end\n",
       WaitForPress, -1, 3},
      {"a clock read before the wait costs one tick at most",
       "1000000000000 press left\n",
       [](pc::Machine& m) {
         // The answer is thrown away; the read alone makes the first idle stop at a tick edge,
         // hence a limit of 4 instead of 3.
         m.BiosTickCount();
         WaitForPress(m);
       },
       kFar, 4},
      {"a loop that reads the tick sees every edge", "10000 press left\n",
       [](pc::Machine& m) {
         const int32_t start = m.BiosTickCount();
         // The press at 10 seconds is far beyond three ticks. If the loop missed the edges it
         // would return at the press, and the time check would fail.
         while (m.MouseButtons() == 0 && m.BiosTickCount() - start < 3) {
         }
       },
       third_tick_ms, 1000},
      {"a loop that reads the OPL2 status sees its timer", "10000 press left\n",
       [](pc::Machine& m) {
         // The index port selects a register and the data port then fills it, so the writes go in
         // pairs, with the preset before the start. A preset of 0 makes the timer count 256 steps
         // of 0.08 ms, so its flag appears after 20.48 ms.
         m.PortWrite(pc::kOplIndexPort, pc::kOplTimer1Preset);
         m.PortWrite(pc::kOplDataPort, 0x00);
         m.PortWrite(pc::kOplIndexPort, pc::kOplTimerControl);
         m.PortWrite(pc::kOplDataPort, pc::kOplTimer1Start);
         while (m.MouseButtons() == 0 &&
                (m.PortRead(pc::kOplIndexPort) & pc::kOplStatusTimer1) == 0) {
         }
       },
       256 * 0.08, 1000},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunWait(c.script, c.wait);
    EXPECT_NEAR(outcome.returned_ms, c.returned_ms, 1e-3) << c.name;
    EXPECT_LE(outcome.idles, c.max_idles) << c.name;
  }
}

}  // namespace
