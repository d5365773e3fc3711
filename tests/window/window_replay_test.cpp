// The window runs on the machine's own clock: a replay in the window is the
// headless run shown, even with the CPU taken by other processes, and a
// session played in the window replays headless to what the player saw.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "support/ticks.h"
#include "support/window_test_support.h"

namespace {

using testing_support::kTickMs;
using testing_support::TempFolder;
using window_testing::Child;
using window_testing::FindWindow;
using window_testing::ReadText;
using window_testing::RunEnv;
using window_testing::WaitFor;
using window_testing::XvfbServer;

bool HaveResourceFile() { return std::filesystem::exists(GLINTER_DAT_PATH); }

// Busy processes beside the game, one per core, for as long as it lives.
class CpuHogs {
 public:
  explicit CpuHogs(int count) {
    for (int i = 0; i < count; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        volatile unsigned spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~CpuHogs() {
    for (const pid_t pid : pids_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  CpuHogs(const CpuHogs&) = delete;
  CpuHogs& operator=(const CpuHogs&) = delete;

 private:
  std::vector<pid_t> pids_;
};

struct TraceLine {
  double ms;
  std::string event;  // the first word after the time
};

std::vector<TraceLine> ParseTrace(const std::string& text) {
  std::vector<TraceLine> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    TraceLine parsed;
    words >> parsed.ms >> parsed.event;
    lines.push_back(parsed);
  }
  return lines;
}

struct TickRun {
  double first_ms = -1;
  double ticks = 0;  // from the first line's tick to the end of the last's
};

// The longest run of `event` lines before `before_ms`, each one tick after
// the one before.
TickRun LongestTickRun(const std::vector<TraceLine>& lines,
                       const std::string& event, double before_ms = 1e18) {
  TickRun best;
  double first = -1;
  double last = -1;
  for (const TraceLine& line : lines) {
    if (line.event != event || line.ms >= before_ms) continue;
    const double gap = (line.ms - last) / kTickMs;
    if (first < 0 || gap < 0.9 || gap > 1.1) first = line.ms;
    last = line.ms;
    if ((last - first) / kTickMs + 1 > best.ticks) {
      best = {first, (last - first) / kTickMs + 1};
    }
  }
  return best;
}

// The start-up's click, the intro (the shine, the fade and the title's
// tune on the FM card), the title's and the author's clicks, the menu.
constexpr const char* kIntroScript =
    "glinter-replay 1\n"
    "start 2026-12-15T21:30:00\n"
    "fm yes\n"
    "1000 move 320 100\n"
    "1020 press left\n"
    "1080 release left\n"
    "12000 press left\n"
    "12060 release left\n"
    "13000 press left\n"
    "13060 release left\n"
    "15000 end\n";

std::string RunToTrace(const XvfbServer* x, bool headless) {
  TempFolder folder;
  folder.CopyResourceFile();
  std::ofstream(folder.path() + "/intro.replay") << kIntroScript;
  std::vector<std::string> argv = {GLINTER_BINARY, "--replay", "intro.replay",
                                   "--trace", "run.trace"};
  if (headless) argv.insert(argv.begin() + 1, "--headless");
  Child glinter(folder.path(), argv,
                RunEnv(folder, x, {"SDL_AUDIODRIVER=dummy"}));
  // The hang guard only: the window's replay takes its 15 s of game time.
  EXPECT_EQ(glinter.Wait(120000), 0) << ReadText(folder.path() + "/stderr.txt");
  return ReadText(folder.path() + "/run.trace");
}

TEST(WindowReplay, UnderLoadItsTraceIsTheHeadlessTrace) {
  if (!HaveResourceFile()) GTEST_SKIP() << "no GLINTER.DAT";
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  const std::string headless = RunToTrace(nullptr, true);
  ASSERT_NE(headless.find(" end\n"), std::string::npos) << headless;
  std::string window;
  {
    CpuHogs hogs(2);
    window = RunToTrace(&x, false);
  }
  EXPECT_EQ(window, headless);

  // The intro keeps its ticks: the fade's 64 palettes, and before them the
  // shine's 68 pictures, each one tick after the one before.
  const std::vector<TraceLine> lines = ParseTrace(window);
  const TickRun fade = LongestTickRun(lines, "palette");
  EXPECT_NEAR(fade.ticks, 64, 1);
  EXPECT_NEAR(LongestTickRun(lines, "frame", fade.first_ms).ticks, 68, 1);
}

// F12 during a traced window replay saves a screenshot beside the game's
// files; the trace holds only what the game does, so it stays the
// headless one.
TEST(WindowReplay, ScreenshotLeavesTheTraceTheHeadlessOne) {
  if (!HaveResourceFile()) GTEST_SKIP() << "no GLINTER.DAT";
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  const std::string headless = RunToTrace(nullptr, true);
  TempFolder folder;
  folder.CopyResourceFile();
  std::ofstream(folder.path() + "/intro.replay") << kIntroScript;
  Child glinter(
      folder.path(),
      {GLINTER_BINARY, "--replay", "intro.replay", "--trace", "run.trace"},
      RunEnv(folder, &x, {"SDL_AUDIODRIVER=dummy"}));
  const std::string window = FindWindow(x, glinter);
  ASSERT_FALSE(window.empty()) << ReadText(folder.path() + "/stderr.txt");
  const std::string trace = folder.path() + "/run.trace";
  // The intro on screen (the trace is written line by line), then F12.
  ASSERT_TRUE(WaitFor(
      [&] { return ReadText(trace).find(" mode 13\n") != std::string::npos; }));
  x.Shell("xdotool key --window " + window + " F12");
  ASSERT_TRUE(WaitFor([&] { return folder.Exists("GLINTER-001.png"); }))
      << ReadText(folder.path() + "/stderr.txt");
  EXPECT_EQ(glinter.Wait(window_testing::kHangMs), 0)
      << ReadText(folder.path() + "/stderr.txt");
  EXPECT_EQ(ReadText(trace), headless);
}

// Lines of the trace at `path` after the first line holding `from`.
int CountAfter(const std::string& path, const std::string& from,
               const std::string& what) {
  const std::string text = ReadText(path);
  const size_t start = text.find(from);
  if (start == std::string::npos) return 0;
  int count = 0;
  for (size_t at = text.find(what, start); at != std::string::npos;
       at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// A session in the window, clicked through to the menu by real X events
// and ended there by a signal, recorded; the recording replayed headless gives
// the very trace the session wrote.
TEST(WindowReplay, RecordedSessionReplaysHeadlessToTheSameTrace) {
  if (!HaveResourceFile()) GTEST_SKIP() << "no GLINTER.DAT";
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  TempFolder live;
  live.CopyResourceFile();
  Child glinter(
      live.path(),
      {GLINTER_BINARY, "--record", "session.replay", "--trace", "live.trace"},
      RunEnv(live, &x, {"SDL_AUDIODRIVER=dummy"}));
  const std::string window = FindWindow(x, glinter);
  ASSERT_FALSE(window.empty()) << ReadText(live.path() + "/stderr.txt");
  const std::string trace = live.path() + "/live.trace";
  const auto click = [&] {
    x.Shell("xdotool mousemove --window " + window + " 400 300 click 1");
  };
  // The window's trace is written line by line: the test follows the
  // program's waits in it.
  const auto waits_after = [&](const std::string& from) {
    return CountAfter(trace, from, " wait\n");
  };
  ASSERT_TRUE(WaitFor([&] { return waits_after("Click mouse button") >= 1; }));
  click();
  // The intro, then the title waits for its click.
  ASSERT_TRUE(WaitFor([&] { return waits_after(" mode 13\n") >= 1; }))
      << ReadText(trace);
  click();
  // The press, and the author's screen waiting.
  ASSERT_TRUE(WaitFor([&] { return waits_after(" mode 13\n") >= 3; }))
      << ReadText(trace);
  click();
  ASSERT_TRUE(WaitFor([&] { return waits_after(" cursor on\n") >= 1; }))
      << ReadText(trace);
  kill(glinter.pid(), SIGTERM);
  ASSERT_EQ(glinter.Wait(window_testing::kHangMs), 0)
      << ReadText(live.path() + "/stderr.txt");

  TempFolder replay;
  replay.CopyResourceFile();
  std::filesystem::copy_file(live.path() + "/session.replay",
                             replay.path() + "/session.replay");
  Child headless(replay.path(),
                 {GLINTER_BINARY, "--headless", "--replay", "session.replay",
                  "--trace", "replay.trace"},
                 RunEnv(replay, nullptr, {}));
  ASSERT_EQ(headless.Wait(window_testing::kHangMs), 0)
      << ReadText(replay.path() + "/stderr.txt");
  EXPECT_EQ(ReadText(replay.path() + "/replay.trace"), ReadText(trace))
      << ReadText(live.path() + "/session.replay");
}

}  // namespace
