// The ending signals end the program in a real window at every stage, from
// the start-up's loading through the click prompt to a game, as the menu's
// Quit does; SIGPIPE ends nothing. Runs the window under Xvfb, so it is
// labelled slow.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/test_machine.h"
#include "support/window_test_support.h"

namespace {

using testing_support::TempFolder;
using window_testing::Child;
using window_testing::FindWindow;
using window_testing::ReadText;
using window_testing::RunEnv;
using window_testing::WaitFor;
using window_testing::XvfbServer;

// The game's own reaction to a signal (every wait ends at once, half a
// second at most at every stage) is checked on the machine's clock in
// tests/host; here the whole process with SDL, GL and audio teardown ends
// on a real host, whose load the test does not control, so its time is
// printed, not held to a figure: only a hang fails.
using window_testing::kHangMs;

// Sends `signal` and returns how long the program took to exit, and its
// status.
std::chrono::milliseconds EndBy(Child& glinter, int signal, int& status) {
  const auto sent = std::chrono::steady_clock::now();
  kill(glinter.pid(), signal);
  status = glinter.Wait(kHangMs);
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - sent);
}

std::string ReplayScriptPath() {
  return std::string(GLINTER_SOURCE_DIR) +
         "/tests/replays/high_score_entry.replay";
}

// The trace's time, in ms, of its last whole line (-1 before one).
double LastTraceMs(const std::string& trace) {
  const size_t end = trace.rfind('\n');
  if (end == std::string::npos) return -1;
  const size_t start = trace.rfind('\n', end - 1);
  return std::atof(trace.c_str() +
                   (start == std::string::npos ? 0 : start + 1));
}

// Every ending signal (SIGTERM, SIGINT, SIGHUP for a closed terminal,
// SIGQUIT) ends the game at each stage as the menu's Quit does: status 0,
// the game's settings written once read, the window's remembered. SIGPIPE
// ends nothing: sent first, the SIGTERM after it still finds the game.
TEST(WindowSignals, EndCleanlyAtEveryStage) {
  if (!std::filesystem::exists(GLINTER_DAT_PATH)) GTEST_SKIP() << "no DAT";
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  enum Stage {
    kStart,    // as soon as the game starts, which it shows on standard
               // output; the checks, the loading and the FM probe follow
    kPrompt,   // "Click mouse button to begin Glinter!", waiting
    kMidGame,  // a window replay of a game, in its first round
  };
  struct Case {
    const char* name;
    int signal;
    Stage stage;
    bool pipe_first;  // SIGPIPE just before `signal`
  };
  const Case cases[] = {
      {"SIGTERM as the game starts", SIGTERM, kStart, false},
      {"SIGINT as the game starts", SIGINT, kStart, false},
      {"SIGHUP as the game starts", SIGHUP, kStart, false},
      {"SIGQUIT as the game starts", SIGQUIT, kStart, false},
      {"SIGPIPE as the game starts", SIGTERM, kStart, true},
      {"SIGTERM at the click prompt", SIGTERM, kPrompt, false},
      {"SIGHUP at the click prompt", SIGHUP, kPrompt, false},
      {"SIGQUIT at the click prompt", SIGQUIT, kPrompt, false},
      {"SIGPIPE at the click prompt", SIGTERM, kPrompt, true},
      {"SIGHUP mid-game", SIGHUP, kMidGame, false},
      {"SIGQUIT mid-game", SIGQUIT, kMidGame, false},
      {"SIGPIPE mid-game", SIGTERM, kMidGame, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.CopyResourceFile();
    std::vector<std::string> argv = {GLINTER_BINARY, "--trace", "run.trace"};
    if (c.stage == kMidGame) {
      argv.insert(argv.end(), {"--replay", ReplayScriptPath()});
    }
    Child glinter(folder.path(), argv,
                  RunEnv(folder, &x, {"SDL_AUDIODRIVER=dummy"}));
    const std::string window = FindWindow(x, glinter);
    ASSERT_FALSE(window.empty()) << ReadText(folder.path() + "/stderr.txt");
    ASSERT_TRUE(WaitFor(
        [&] {
          return ReadText(folder.path() + "/stdout.txt") ==
                 "Checking for VGA....";
        },
        kHangMs, 1));
    const std::string trace_path = folder.path() + "/run.trace";
    if (c.stage == kPrompt) {
      // The trace is written line by line: the program has written "Click
      // mouse button to begin Glinter!" and waits for the click.
      ASSERT_TRUE(WaitFor([&] {
        const std::string trace = ReadText(trace_path);
        const size_t prompt = trace.find("Click mouse button");
        return prompt != std::string::npos &&
               trace.find(" wait\n", prompt) != std::string::npos;
      })) << ReadText(trace_path);
    } else if (c.stage == kMidGame) {
      // Round 1 has begun: the first colour was asked for at 16 s.
      ASSERT_TRUE(WaitFor([&] {
        return LastTraceMs(ReadText(trace_path)) >= 17000;
      })) << ReadText(trace_path);
    }
    if (c.pipe_first) kill(glinter.pid(), SIGPIPE);
    int status = -1;
    const auto took = EndBy(glinter, c.signal, status);
    EXPECT_EQ(status, 0) << "no ending within " << kHangMs << " ms";
    std::printf("%s: ended in %lld ms\n", c.name,
                static_cast<long long>(took.count()));
    EXPECT_EQ(ReadText(folder.path() + "/stderr.txt"), "");
    const std::string trace = ReadText(trace_path);
    ASSERT_GE(trace.size(), 8u);
    EXPECT_EQ(trace.substr(trace.size() - 8), " exit 0\n") << trace;
    if (c.stage != kStart) {
      EXPECT_TRUE(folder.Exists("GLINT2_1.CFG"));
    }
    // A live session remembers its window; a replay leaves the file alone.
    if (c.stage == kPrompt) {
      EXPECT_NE(ReadText(folder.path() + "/config/glinter/glinter.conf")
                    .find("window_width = "),
                std::string::npos);
    }
    if (c.stage == kMidGame) {
      EXPECT_FALSE(folder.Exists("config/glinter/glinter.conf"));
    }
  }
}

}  // namespace

namespace {

// A recording whose folder went away during the session: the ending says
// so by name and reason, and the status tells it apart from a clean run.
TEST(WindowSignals, RecordingThatCannotBeWrittenIsReported) {
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  TempFolder folder;
  // The game's pictures, so that the recording's line is all it says.
  if (std::filesystem::exists(GLINTER_DAT_PATH)) folder.CopyResourceFile();
  std::filesystem::create_directory(folder.path() + "/rec");
  Child glinter(folder.path(), {GLINTER_BINARY, "--record", "rec/play.replay"},
                RunEnv(folder, &x, {"SDL_AUDIODRIVER=dummy"}));
  ASSERT_FALSE(FindWindow(x, glinter).empty())
      << ReadText(folder.path() + "/stderr.txt");
  std::filesystem::remove_all(folder.path() + "/rec");
  int status = -1;
  EndBy(glinter, SIGTERM, status);
  EXPECT_EQ(status, 3);
  const std::string err = ReadText(folder.path() + "/stderr.txt");
  EXPECT_NE(err.find("glinter: cannot write 'rec/play.replay': "),
            std::string::npos)
      << err;
}

}  // namespace
