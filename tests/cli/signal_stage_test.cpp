// An ending signal at each stage of the start-up, on the menu and in a game
// ends the program at once, as the menu's Quit does: settings saved once they
// were read, text mode, status 0. The signal is raised when the trace shows the
// stage, so every case lands on the same moment each run.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "machine/core/machine.h"
#include "machine/headless/headless_backend.h"
#include "machine/replay/session_config.h"
#include "program/run_game.h"
#include "support/test_machine.h"

namespace {

using testing_support::TempFolder;

// Keeps the trace and raises the signal flag at the first line that
// starts with `trigger` at or after `from_ms`.
class SignalAtStage : public pc::TraceSink {
 public:
  SignalAtStage(std::string trigger, double from_ms)
      : trigger_(std::move(trigger)), from_ms_(from_ms) {}
  void Event(int64_t t_ns, const char* text) override {
    const std::string line = text;
    lines.push_back(line);
    if (signal_line < 0 && static_cast<double>(t_ns) / 1e6 >= from_ms_ &&
        line.rfind(trigger_, 0) == 0) {
      signal_line = static_cast<int>(lines.size()) - 1;
      signal_ms = static_cast<double>(t_ns) / 1e6;
      pc::RequestCloseFromSignal();
    }
    end_ms = static_cast<double>(t_ns) / 1e6;
  }
  std::vector<std::string> lines;
  int signal_line = -1;
  double signal_ms = -1;
  double end_ms = -1;

 private:
  std::string trigger_;
  double from_ms_;
};

// The start-up's click, then the title's and the author's: the menu.
constexpr const char* kToTheMenu =
    "glinter-replay 1\n"
    "start 2026-12-15T21:30:00\n"
    "1000 move 320 100\n1020 press left\n1080 release left\n"
    "12000 press left\n12060 release left\n"
    "13000 press left\n13060 release left\n"
    "100000 end\n";

// A game played to a high score, its name typed in, and the listing.
std::string AWholeGame() {
  std::ifstream in(std::string(GLINTER_SOURCE_DIR) +
                   "/tests/replays/high_score_entry.replay");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SignalAtEachStage, EndsAtOnceAsQuitDoes) {
  struct Case {
    const char* name;
    const char* trigger;
    double from_ms;
    bool settings_read;      // the settings file was read before the signal
    bool in_a_game = false;  // the script plays a whole game
  };
  const Case cases[] = {
      {"checking for VGA", "stdout \"Checking for VGA", 0, false},
      {"reading data", "text 9 1 11 \"Reading data.\"", 0, false},
      {"halfway through the data", "text 9 21", 0, false},
      {"the FM probe", "opl ", 0, true},
      {"the click prompt", "wait", 0, true},
      {"the menu", "wait", 13060, true},
      {"a pad's tone in the game's first round", "tone ", 17000, true, true},
      {"the name entry, a letter typed", "wait", 32300, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.CopyResourceFile();
    pc::ReplayScript script;
    std::string error;
    const std::string text = c.in_a_game ? AWholeGame() : kToTheMenu;
    ASSERT_TRUE(pc::ParseReplayScript(text, script, error)) << error;
    pc::HeadlessBackend backend(script);
    pc::Machine machine(pc::MachineConfigFromScript(script), &backend);
    SignalAtStage trace(c.trigger, c.from_ms);
    machine.SetTraceSink(&trace);
    pc::InstallMachine(&machine);
    const int status = program::RunGame(machine);
    pc::InstallMachine(nullptr);
    pc::ResetCloseSignal();

    EXPECT_EQ(status, 0);
    ASSERT_GE(trace.signal_line, 0) << "the stage never came";
    // Nothing waited after the signal, and no time passed.
    const std::vector<std::string> after(
        trace.lines.begin() + trace.signal_line + 1, trace.lines.end());
    for (const std::string& line : after) EXPECT_NE(line, "wait");
    EXPECT_DOUBLE_EQ(trace.end_ms, trace.signal_ms);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), "exit 0");
    EXPECT_EQ(machine.video_mode(), pc::kModeText);
    bool settings_written = false;
    for (const std::string& line : after) {
      if (line.rfind("write GLINT2_1.CFG", 0) == 0) settings_written = true;
    }
    EXPECT_EQ(settings_written, c.settings_read);
  }
}

}  // namespace
