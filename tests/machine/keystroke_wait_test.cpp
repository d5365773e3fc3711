// The machine tells its backend when the program waits for a keystroke:
// from the moment it idles on the keyboard buffer until it polls anything
// else. (The browser turns a tap on a pad into a key only then.)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine/core/machine.h"
#include "machine/core/program_end.h"
#include "machine/headless/headless_backend.h"

namespace {

// Notes what the machine said at every idle and at every collection of
// input.
class WatchingBackend : public pc::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void Connect(pc::InputSink* sink, const pc::ScreenView& screen) override {
    sink_ = sink;
    HeadlessBackend::Connect(sink, screen);
  }
  void Idle(int64_t deadline_ns) override {
    at_idles.push_back(sink_->WaitsForKeystroke());
    HeadlessBackend::Idle(deadline_ns);
  }
  void CollectInput() override {
    last_collected = sink_->WaitsForKeystroke();
    HeadlessBackend::CollectInput();
  }
  std::vector<bool> at_idles;
  bool last_collected = false;

 private:
  pc::InputSink* sink_ = nullptr;
};

struct Watched {
  std::vector<bool> at_idles;
  bool after = false;  // at the first poll after the wait
};

Watched Watch(const std::function<void(pc::Machine&)>& wait,
              const std::function<void(pc::Machine&)>& then) {
  pc::ReplayScript script;
  std::string error;
  EXPECT_TRUE(pc::ParseReplayScript(
      "glinter-replay 1\n1000 key 2\n1000 press left\n2000 release left\n",
      script, error))
      << error;
  WatchingBackend backend(script);
  pc::Machine machine(pc::MachineConfig{}, &backend);
  pc::InstallMachine(&machine);
  Watched watched;
  try {
    wait(machine);
    watched.at_idles = backend.at_idles;
    then(machine);
    watched.after = backend.last_collected;
  } catch (const pc::ProgramEnd&) {
  }
  pc::InstallMachine(nullptr);
  return watched;
}

void WaitForKey(pc::Machine& m) {
  while (!m.KeystrokeWaiting()) {
  }
}
void WaitForPress(pc::Machine& m) {
  while (m.MouseButtons() == 0) {
  }
}
// A click wait that also reads the console, as the start-up's does.
void WaitForPressOrConsoleKey(pc::Machine& m) {
  while (m.MouseButtons() == 0 && !m.ConsoleKeyWaiting()) {
  }
}
void ReadTheTick(pc::Machine& m) { m.BiosTickCount(); }
void AskForAKeyAgain(pc::Machine& m) { m.KeystrokeWaiting(); }

TEST(KeystrokeWait, LastsFromTheIdleOnTheKeyboardToTheNextOtherPoll) {
  struct Case {
    const char* what;
    std::function<void(pc::Machine&)> wait, then;
    bool at_idles;
    bool after;
  };
  const Case cases[] = {
      {"a wait for a key, then the tick", WaitForKey, ReadTheTick, true, false},
      {"a wait for a key, then the keyboard again", WaitForKey, AskForAKeyAgain,
       true, true},
      {"a wait for a click", WaitForPress, AskForAKeyAgain, false, false},
      {"a wait for a click or a console key", WaitForPressOrConsoleKey,
       AskForAKeyAgain, false, false},
  };
  for (const Case& c : cases) {
    const Watched watched = Watch(c.wait, c.then);
    ASSERT_FALSE(watched.at_idles.empty()) << c.what;
    for (bool waits : watched.at_idles) EXPECT_EQ(waits, c.at_idles) << c.what;
    EXPECT_EQ(watched.after, c.after) << c.what;
  }
}

}  // namespace
