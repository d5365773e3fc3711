// A recorded session in the window ended by SIGTERM or SIGINT at any moment
// (halfway through the start-up's work, asleep at a prompt, in a Delay, in
// the FM tune's short waits, with a button held, in a tone, in the game's
// playback) replays headless to the very trace the session wrote: its
// ending comes at the same machine time, after the same lines. Each moment
// is a real window under its own Xvfb, driven by X events, the signal sent
// when the trace shows the moment; the moments run side by side.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "machine/window/picture_layout.h"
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

// True when `text` holds each of `needles` in order, each after the one
// before.
bool ShowsInOrder(const std::string& text,
                  const std::vector<std::string>& needles) {
  size_t at = 0;
  for (const std::string& needle : needles) {
    at = text.find(needle, at);
    if (at == std::string::npos) return false;
    at += needle.size();
  }
  return true;
}

std::vector<std::string> Then(std::vector<std::string> needles,
                              const std::string& needle, int times = 1) {
  for (int i = 0; i < times; ++i) needles.push_back(needle);
  return needles;
}

// What the player does once the trace shows `after`: a click or a press
// (held) of the left button at a point in the driver's units.
struct Step {
  std::vector<std::string> after;
  enum { kClick, kPress } act = kClick;
  int x = 320;
  int y = 100;
};

// Through the prompt, the intro, the title and the author's screen to the
// menu, which waits with the pointer shown.
const std::vector<std::string> kPrompt = {"Click mouse button", " wait\n"};
const std::vector<std::string> kTitle = {" mode 13\n", " wait\n"};
const std::vector<std::string> kAuthor = {" mode 13\n", " wait\n", " wait\n",
                                          " wait\n"};
const std::vector<std::string> kMenu = {" mode 13\n", " cursor on\n",
                                        " wait\n"};
// The menu's Play (driver units), then the options screen's start.
constexpr int kPlayX = 200, kPlayY = 70;
constexpr int kStartX = 310, kStartY = 147;
// After Play's release blip: the options screen waits; after its start,
// the game screen's prompt waits; after that click, the playback's tones.
const std::vector<std::string> kOptions = {" mode 13\n", " tone 300\n",
                                           " wait\n"};
const std::vector<std::string> kGamePrompt = {" mode 13\n", " tone 300\n",
                                              " cursor off\n", " wait\n"};

std::vector<Step> ToTheMenu() { return {{kPrompt}, {kTitle}, {kAuthor}}; }

struct Case {
  const char* name;
  int signal;
  std::vector<Step> steps;
  // The moment: the signal goes once the trace shows these.
  std::vector<std::string> signal_after;
};

std::vector<Case> Moments() {
  std::vector<Step> menu_then_play = ToTheMenu();
  menu_then_play.push_back({kMenu, Step::kClick, kPlayX, kPlayY});
  std::vector<Step> play_held = ToTheMenu();
  play_held.push_back({kMenu, Step::kPress, kPlayX, kPlayY});
  std::vector<Step> into_a_game = menu_then_play;
  into_a_game.push_back({kOptions, Step::kClick, kStartX, kStartY});
  into_a_game.push_back({kGamePrompt, Step::kClick, kStartX, kStartY});
  return {
      {"SIGTERM in the start-up's work",
       SIGTERM,
       {},
       {"stdout \"Checking for VGA"}},
      {"SIGINT asleep at the click prompt", SIGINT, {}, kPrompt},
      {"SIGTERM in a Delay of the shine",
       SIGTERM,
       {{kPrompt}},
       Then({" mode 13\n"}, " frame ", 30)},
      {"SIGINT in the splash's fade",
       SIGINT,
       {{kPrompt}},
       Then({" mode 13\n"}, " palette ", 20)},
      {"SIGTERM in the FM tune's short waits",
       SIGTERM,
       {{kPrompt}},
       Then({" mode 13\n"}, " opl ", 12)},
      {"SIGINT between a press and its release, its tone on", SIGINT, play_held,
       Then(kMenu, " tone 100\n")},
      {"SIGTERM in the release's blip", SIGTERM, menu_then_play,
       Then(kMenu, " tone 300\n")},
      {"SIGINT in the game's playback, a pad's tone on", SIGINT, into_a_game,
       Then(kGamePrompt, " tone ")},
      {"SIGTERM in the game's playback, the pad dark again", SIGTERM,
       into_a_game, Then(kGamePrompt, " tone off\n")},
  };
}

// The window point at the middle of the driver's position (`x`, `y`), for
// a window of `width` x `height` showing the picture as the game does.
void DriverToWindow(int width, int height, int x, int y, int& px, int& py) {
  const pc::window::PictureLayout layout = pc::window::LayoutPicture(
      width, height, 320, 200, pc::window::ScaleMode::kSharp);
  const pc::window::Rect& d = layout.dest;
  px = d.x + (2 * (x / 2) + 1) * d.w / (2 * 320);
  py = d.y + (2 * y + 1) * d.h / (2 * 200);
}

int GeometryValue(const std::string& shell, const std::string& name) {
  const size_t at = shell.find(name + "=");
  return at == std::string::npos
             ? 0
             : std::atoi(shell.c_str() + at + 1 + name.size());
}

struct Outcome {
  std::string failure;  // empty when the session and its replay ran
  std::string live;
  std::string replayed;
  std::string recording;
};

Outcome Failed(const std::string& why) {
  Outcome out;
  out.failure = why;
  return out;
}

// A moment's two folders: the live session's and the replay's. A folder
// makes itself the current one while it lives, so they are made and
// dropped on the test's own thread, in turn.
struct Folders {
  TempFolder live;
  TempFolder replay;
};

Outcome RunMoment(const Case& c, const Folders& folders) {
  Outcome out;
  XvfbServer x;
  if (!x.ok()) return Failed("Xvfb did not start");
  const TempFolder& live = folders.live;
  Child glinter(
      live.path(),
      {GLINTER_BINARY, "--record", "session.replay", "--trace", "live.trace"},
      RunEnv(live, &x, {"SDL_AUDIODRIVER=dummy"}));
  const std::string window = FindWindow(x, glinter);
  if (window.empty()) {
    return Failed("no window: " + ReadText(live.path() + "/stderr.txt"));
  }
  const std::string geometry =
      x.Shell("xdotool getwindowgeometry --shell " + window);
  const int width = GeometryValue(geometry, "WIDTH");
  const int height = GeometryValue(geometry, "HEIGHT");
  const std::string trace = live.path() + "/live.trace";
  // The window's trace is written line by line: it says where the program
  // is, and every step waits on it.
  const auto shows = [&](const std::vector<std::string>& needles) {
    return WaitFor([&] { return ShowsInOrder(ReadText(trace), needles); },
                   window_testing::kHangMs, 2);
  };
  for (const Step& step : c.steps) {
    if (!shows(step.after))
      return Failed("the trace never showed a step's moment");
    int px = 0;
    int py = 0;
    DriverToWindow(width, height, step.x, step.y, px, py);
    const std::string move = "xdotool mousemove --window " + window + " " +
                             std::to_string(px) + " " + std::to_string(py);
    if (step.act == Step::kClick) x.Shell(move + " click 1");
    if (step.act == Step::kPress) x.Shell(move + " mousedown 1");
  }
  if (!shows(c.signal_after))
    return Failed("the trace never showed the moment:\n" + ReadText(trace));
  kill(glinter.pid(), c.signal);
  const int status = glinter.Wait(window_testing::kHangMs);
  if (status != 0) {
    return Failed("the session ended with " + std::to_string(status) + ": " +
                  ReadText(live.path() + "/stderr.txt"));
  }
  out.live = ReadText(trace);
  out.recording = ReadText(live.path() + "/session.replay");

  const TempFolder& replay = folders.replay;
  std::ofstream(replay.path() + "/session.replay") << out.recording;
  Child headless(replay.path(),
                 {GLINTER_BINARY, "--headless", "--replay", "session.replay",
                  "--trace", "replay.trace"},
                 RunEnv(replay, nullptr, {}));
  if (headless.Wait(window_testing::kHangMs) != 0) {
    return Failed("the replay failed: " +
                  ReadText(replay.path() + "/stderr.txt"));
  }
  out.replayed = ReadText(replay.path() + "/replay.trace");
  return out;
}

// The first line where two traces part, with its number, for the message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream in_a(a);
  std::istringstream in_b(b);
  std::string line_a;
  std::string line_b;
  for (int number = 1;; ++number) {
    const bool more_a = static_cast<bool>(std::getline(in_a, line_a));
    const bool more_b = static_cast<bool>(std::getline(in_b, line_b));
    if (!more_a && !more_b) return "none";
    if (!more_a || !more_b || line_a != line_b) {
      return "line " + std::to_string(number) + ": live \"" +
             (more_a ? line_a : "(end)") + "\", replay \"" +
             (more_b ? line_b : "(end)") + "\"";
    }
  }
}

TEST(RecordedSignal, EverySignalledMomentReplaysHeadlessToTheSameTrace) {
  if (!std::filesystem::exists(GLINTER_DAT_PATH)) GTEST_SKIP() << "no DAT";
  if (!XvfbServer().ok()) GTEST_SKIP() << "Xvfb is not available";
  const std::vector<Case> cases = Moments();
  std::vector<std::unique_ptr<Folders>> folders;
  for (size_t i = 0; i < cases.size(); ++i) {
    folders.push_back(std::make_unique<Folders>());
    folders.back()->live.CopyResourceFile();
    folders.back()->replay.CopyResourceFile();
  }
  std::vector<Outcome> outcomes(cases.size());
  std::vector<std::thread> runs;
  for (size_t i = 0; i < cases.size(); ++i) {
    runs.emplace_back(
        [&, i] { outcomes[i] = RunMoment(cases[i], *folders[i]); });
  }
  for (std::thread& run : runs) run.join();
  // The last folder made is the first dropped.
  while (!folders.empty()) folders.pop_back();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Outcome& o = outcomes[i];
    EXPECT_EQ(o.failure, "");
    if (!o.failure.empty()) continue;
    // The session ended as the menu's Quit does.
    const std::string exit = " exit 0\n";
    EXPECT_TRUE(
        o.live.size() > exit.size() &&
        o.live.compare(o.live.size() - exit.size(), exit.size(), exit) == 0)
        << o.live;
    EXPECT_EQ(o.replayed, o.live) << FirstDifference(o.live, o.replayed) << "\n"
                                  << o.recording;
  }
}

}  // namespace
