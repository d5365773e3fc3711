// SIGTERM and SIGINT end the program in a real window within half a
// second, from the start-up's loading to the click prompt, as the menu's
// Quit does. Runs the window under Xvfb, so it is labelled slow.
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

TEST(WindowSignals, EndCleanlyFromStartUpToThePrompt) {
  if (!std::filesystem::exists(GLINTER_DAT_PATH)) GTEST_SKIP() << "no DAT";
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  struct Case {
    const char* name;
    int signal;
    // Else as soon as the game starts, which it shows on standard output;
    // the checks, the loading and the FM probe follow at once.
    bool at_prompt;
  };
  const Case cases[] = {
      {"SIGTERM as the game starts", SIGTERM, false},
      {"SIGINT as the game starts", SIGINT, false},
      {"SIGTERM at the click prompt", SIGTERM, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.CopyResourceFile();
    Child glinter(folder.path(), {GLINTER_BINARY, "--trace", "run.trace"},
                  RunEnv(folder, &x, {"SDL_AUDIODRIVER=dummy"}));
    const std::string window = FindWindow(x, glinter);
    ASSERT_FALSE(window.empty()) << ReadText(folder.path() + "/stderr.txt");
    ASSERT_TRUE(WaitFor(
        [&] {
          return ReadText(folder.path() + "/stdout.txt") ==
                 "Checking for VGA....";
        },
        kHangMs, 1));
    if (c.at_prompt) {
      // The trace is written line by line: the program has written "Click
      // mouse button to begin Glinter!" and waits for the click.
      ASSERT_TRUE(WaitFor([&] {
        const std::string trace = ReadText(folder.path() + "/run.trace");
        const size_t prompt = trace.find("Click mouse button");
        return prompt != std::string::npos &&
               trace.find(" wait\n", prompt) != std::string::npos;
      })) << ReadText(folder.path() + "/run.trace");
    }
    int status = -1;
    const auto took = EndBy(glinter, c.signal, status);
    EXPECT_EQ(status, 0) << "no ending within " << kHangMs << " ms";
    std::printf("%s: ended in %lld ms\n", c.name,
                static_cast<long long>(took.count()));
    if (c.at_prompt) {
      EXPECT_TRUE(folder.Exists("GLINT2_1.CFG"));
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
  EXPECT_EQ(err.rfind("glinter: cannot write 'rec/play.replay': ", 0), 0u)
      << err;
}

}  // namespace
