// The built program on a Wayland compositor alone (weston_display.h), with
// no X display named: it opens, takes the keyboard and the pointer, goes
// fullscreen, replays to the headless trace, and on a high-density output
// draws the picture in the output's own pixels.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_machine.h"
#include "support/window_test_support.h"
#include "window/weston_display.h"

namespace {

using testing_support::TempFolder;
using window_testing::CaptureWindow;
using window_testing::Child;
using window_testing::ReadText;
using window_testing::RunEnv;
using window_testing::WaitFor;
using window_testing::WestonServer;

bool HaveResourceFile() { return std::filesystem::exists(GLINTER_DAT_PATH); }

// Occurrences of `what` in the trace at `path` after its first `from`.
int CountAfter(const std::string& path, const std::string& from,
               const std::string& what) {
  const std::string text = ReadText(path);
  size_t at = text.find(from);
  int count = 0;
  while (at != std::string::npos) {
    at = text.find(what, at + 1);
    if (at != std::string::npos) ++count;
  }
  return count;
}

void WriteConfig(const TempFolder& folder, const std::string& text) {
  std::filesystem::create_directories(folder.path() + "/config/glinter");
  std::ofstream(folder.path() + "/config/glinter/glinter.conf") << text;
}

// A click on weston's output, then the pointer off it, so that weston
// draws no pointer over what the test looks at.
void ClickOutput(const WestonServer& weston) {
  weston.x().Shell("xdotool mousemove --window " + weston.output_window() +
                   " 300 200 click 1");
  weston.MovePointerAway();
}

// Opens in a window, takes F11 (fullscreen) and a click (the start-up
// screen's, into the intro) from weston's seat; the fullscreen picture
// covers the whole output, and is remembered at the end.
TEST(Wayland, OpensTakesInputAndGoesFullscreen) {
  if (!HaveResourceFile()) GTEST_SKIP() << "no GLINTER.DAT built";
  WestonServer weston(1024, 768, 1);
  if (!weston.ok()) GTEST_SKIP() << "weston (or Xvfb) is not available";
  TempFolder folder;
  folder.CopyResourceFile();
  Child glinter(folder.path(), {GLINTER_BINARY, "--trace", "run.trace"},
                weston.Env(folder, {"SDL_AUDIODRIVER=dummy"}));
  const std::string trace = folder.path() + "/run.trace";
  ASSERT_TRUE(WaitFor([&] {
    return CountAfter(trace, "Click mouse button", " wait\n") >= 1 ||
           glinter.Wait(0) != Child::kRunning;
  }));
  ASSERT_EQ(glinter.Wait(0), Child::kRunning)
      << ReadText(folder.path() + "/stderr.txt");

  // A new window has the keyboard on weston's desktop; the pointer goes
  // over the output for xdotool's keys to reach weston.
  const window_testing::XvfbServer& x = weston.x();
  x.Shell("xdotool mousemove --window " + weston.output_window() +
          " 10 10 key F11");
  // Fullscreen: the start-up screen's black covers the output (weston's
  // desktop is grey around a window).
  ASSERT_TRUE(WaitFor([&] {
    const window_testing::Capture c = CaptureWindow(x, weston.output_window());
    return c.width > 0 && c.Count(0, 0, 0) > c.width * c.height * 9 / 10;
  })) << "the window did not cover the output";

  ClickOutput(weston);
  EXPECT_TRUE(WaitFor([&] {
    return ReadText(trace).find(" mode 13\n") != std::string::npos;
  })) << "the click did not reach the game";
  kill(glinter.pid(), SIGTERM);
  ASSERT_EQ(glinter.Wait(window_testing::kHangMs), 0);
  const std::string config =
      ReadText(folder.path() + "/config/glinter/glinter.conf");
  EXPECT_NE(config.find("fullscreen = yes\n"), std::string::npos) << config;
  // Wayland gives a window no place of its own: none is remembered.
  EXPECT_EQ(config.find("window_x"), std::string::npos) << config;
}

// On a Wayland session that names an X display too (XWayland), the window
// opens on Wayland itself, unless SDL_VIDEODRIVER says otherwise.
TEST(Wayland, ChosenOverXWhenTheSessionIsWayland) {
  if (!HaveResourceFile()) GTEST_SKIP() << "no GLINTER.DAT built";
  WestonServer weston(1024, 768, 1);
  if (!weston.ok()) GTEST_SKIP() << "weston (or Xvfb) is not available";
  const window_testing::XvfbServer& x = weston.x();
  for (const char* driver : {"", "x11"}) {
    SCOPED_TRACE(std::string("SDL_VIDEODRIVER=") + driver);
    TempFolder folder;
    folder.CopyResourceFile();
    std::vector<std::string> env =
        weston.Env(folder, {"SDL_AUDIODRIVER=dummy"});
    env.push_back("DISPLAY=" + x.display());
    env.push_back(*driver ? std::string("SDL_VIDEODRIVER=") + driver
                          : "SDL_VIDEODRIVER");
    Child glinter(folder.path(), {GLINTER_BINARY, "--trace", "run.trace"}, env);
    ASSERT_TRUE(WaitFor([&] {
      return CountAfter(folder.path() + "/run.trace", "Click mouse button",
                        " wait\n") >= 1 ||
             glinter.Wait(0) != Child::kRunning;
    })) << ReadText(folder.path() + "/stderr.txt");
    // An X window of its own only when X11 was asked for.
    const bool on_x = !x.Shell("xdotool search --name '^Glinter'").empty();
    EXPECT_EQ(on_x, *driver != '\0');
    kill(glinter.pid(), SIGTERM);
    EXPECT_EQ(glinter.Wait(window_testing::kHangMs), 0);
  }
}

// A replay in the window on Wayland is the headless run shown.
TEST(Wayland, ReplayGivesTheHeadlessTrace) {
  if (!HaveResourceFile()) GTEST_SKIP() << "no GLINTER.DAT built";
  WestonServer weston(1024, 768, 1);
  if (!weston.ok()) GTEST_SKIP() << "weston (or Xvfb) is not available";
  const std::string script =
      "glinter-replay 1\n"
      "start 2026-12-15T21:30:00\n"
      "1000 move 320 100\n"
      "1020 press left\n"
      "1080 release left\n"
      "6000 end\n";
  std::string traces[2];
  for (const bool headless : {true, false}) {
    TempFolder folder;
    folder.CopyResourceFile();
    std::ofstream(folder.path() + "/s.replay") << script;
    std::vector<std::string> argv = {GLINTER_BINARY, "--replay", "s.replay",
                                     "--trace", "run.trace"};
    if (headless) argv.insert(argv.begin() + 1, "--headless");
    Child glinter(folder.path(), argv,
                  headless ? RunEnv(folder, nullptr, {})
                           : weston.Env(folder, {"SDL_AUDIODRIVER=dummy"}));
    ASSERT_EQ(glinter.Wait(120000), 0)
        << ReadText(folder.path() + "/stderr.txt");
    traces[headless ? 0 : 1] = ReadText(folder.path() + "/run.trace");
  }
  ASSERT_NE(traces[0].find(" mode 13\n"), std::string::npos) << traces[0];
  EXPECT_EQ(traces[1], traces[0]);
}

// The compositor ending under the game (its session ended) ends the game
// as a close does, and one line says that the display went away.
TEST(Wayland, DisplayThatGoesAwayIsNamed) {
  if (!HaveResourceFile()) GTEST_SKIP() << "no GLINTER.DAT built";
  WestonServer weston(1024, 768, 1);
  if (!weston.ok()) GTEST_SKIP() << "weston (or Xvfb) is not available";
  TempFolder folder;
  folder.CopyResourceFile();
  Child glinter(folder.path(), {GLINTER_BINARY, "--trace", "run.trace"},
                weston.Env(folder, {"SDL_AUDIODRIVER=dummy"}));
  ASSERT_TRUE(WaitFor([&] {
    return CountAfter(folder.path() + "/run.trace", "Click mouse button",
                      " wait\n") >= 1 ||
           glinter.Wait(0) != Child::kRunning;
  }));
  weston.Stop();
  EXPECT_EQ(glinter.Wait(window_testing::kHangMs), 0);
  const std::string said = ReadText(folder.path() + "/stderr.txt");
  EXPECT_EQ(said.rfind("glinter: the display glinter-test-", 0), 0u) << said;
  EXPECT_NE(said.find(" went away; the game ended as on a close\n"),
            std::string::npos)
      << said;
  // Saved as at a close.
  EXPECT_TRUE(folder.Exists("config/glinter/glinter.conf"));
}

// Colour changes of a capture along its rows and its columns: how many
// fall on the grid of `cell_w` x `cell_h` blocks from the top-left
// corner, and how many do not.
struct GridEdges {
  int on = 0;
  int off = 0;
};

GridEdges EdgesOnGrid(const window_testing::Capture& c, int cell_w,
                      int cell_h) {
  GridEdges edges;
  const auto pixel = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(c.width) +
                      static_cast<size_t>(x)) *
                     3;
    return (c.rgb[i] << 16) | (c.rgb[i + 1] << 8) | c.rgb[i + 2];
  };
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (x > 0 && pixel(x, y) != pixel(x - 1, y)) {
        (x % cell_w == 0 ? edges.on : edges.off)++;
      }
      if (y > 0 && pixel(x, y) != pixel(x, y - 1)) {
        (y % cell_h == 0 ? edges.on : edges.off)++;
      }
    }
  }
  return edges;
}

// Lines holding `what` in the text of the trace at `path` past its first
// `mark` bytes.
int CountPast(const std::string& path, size_t mark, const std::string& what) {
  const std::string text = ReadText(path);
  int count = 0;
  for (size_t at = text.find(what, mark);
       mark < text.size() && at != std::string::npos;
       at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// Clicks weston's output at its pixel (`x`, `y`), then waits until the
// trace shows the click taken in: `count` lines holding `marker` after
// what it held, and the game waiting for the player again.
bool ClickTakenIn(const WestonServer& weston, const std::string& trace, int x,
                  int y, const std::string& marker, int count = 1) {
  const size_t mark = ReadText(trace).size();
  weston.x().Shell("xdotool mousemove --window " + weston.output_window() +
                   " " + std::to_string(x) + " " + std::to_string(y) +
                   " click 1");
  weston.MovePointerAway();
  return WaitFor([&] {
    const std::string text = ReadText(trace);
    return CountPast(trace, mark, marker) >= count && text.size() >= 6 &&
           text.compare(text.size() - 6, 6, " wait\n") == 0;
  });
}

// Pixels that differ between two captures of one size, in the box of
// `w` x `h` at (`x`, `y`).
int DifferentPixels(const window_testing::Capture& a,
                    const window_testing::Capture& b, int x, int y, int w,
                    int h) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height;
  int n = 0;
  for (int row = y; row < y + h && row < a.height; ++row) {
    for (int column = x; column < x + w && column < a.width; ++column) {
      const size_t i =
          (static_cast<size_t>(row) * static_cast<size_t>(a.width) +
           static_cast<size_t>(column)) *
          3;
      if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] ||
          a.rgb[i + 2] != b.rgb[i + 2]) {
        ++n;
      }
    }
  }
  return n;
}

// Fullscreen at strict integer scaling on an output of 1600x1200 pixels:
// at output scale 1 (1600x1200 logical pixels) and 2 (800x600), every
// game pixel is a 5x6 block of the output's own pixels. Drawn at the
// logical size and scaled up by the compositor, a game pixel at scale 2
// would be 4 by 4 or 5 output pixels, and blurred. And a click lands on
// the game's pixel under it.
TEST(Wayland, PictureIsDrawnInTheOutputsOwnPixels) {
  if (!HaveResourceFile()) GTEST_SKIP() << "no GLINTER.DAT built";
  for (const int scale : {1, 2}) {
    SCOPED_TRACE("output scale " + std::to_string(scale));
    WestonServer weston(1600 / scale, 1200 / scale, scale);
    if (!weston.ok()) GTEST_SKIP() << "weston (or Xvfb) is not available";
    TempFolder folder;
    folder.CopyResourceFile();
    WriteConfig(folder, "fullscreen = yes\nscale = integer\n");
    Child glinter(
        folder.path(),
        {GLINTER_BINARY, "--trace", "run.trace", "--record", "session.replay"},
        weston.Env(folder, {"SDL_AUDIODRIVER=dummy"}));
    const std::string trace = folder.path() + "/run.trace";
    ASSERT_TRUE(WaitFor([&] {
      return CountAfter(trace, "Click mouse button", " wait\n") >= 1 ||
             glinter.Wait(0) != Child::kRunning;
    })) << ReadText(folder.path() + "/stderr.txt");
    // Fullscreen is the compositor's to grant, in its own time: the
    // start-up screen's black covers the output then.
    ASSERT_TRUE(WaitFor([&] {
      const window_testing::Capture c =
          CaptureWindow(weston.x(), weston.output_window());
      return c.width > 0 && c.Count(0, 0, 0) > c.width * c.height * 9 / 10;
    })) << "not fullscreen";
    // The start-up's click: the splash's picture on screen, in graphics
    // mode.
    ClickOutput(weston);
    window_testing::Capture shown;
    ASSERT_TRUE(WaitFor([&] {
      if (ReadText(trace).find(" mode 13\n") == std::string::npos) {
        return false;
      }
      shown = CaptureWindow(weston.x(), weston.output_window());
      return shown.width == 1600 && shown.height == 1200 &&
             shown.Count(0, 0, 0) < shown.width * shown.height * 9 / 10;
    })) << "no picture on the output";
    const GridEdges edges = EdgesOnGrid(shown, 5, 6);
    EXPECT_GT(edges.on, 2000);
    // A stray pointer sprite at most.
    EXPECT_LT(edges.off, edges.on / 50) << edges.on << " on the grid";

    // On to the menu, where the driver's arrow shows: the intro runs to
    // the title, the title's click shows the author, the author's the
    // menu. These clicks are at the output's pixel (800, 600).
    ASSERT_TRUE(WaitFor([&] {
      const std::string text = ReadText(trace);
      return text.size() >= 6 &&
             text.compare(text.size() - 6, 6, " wait\n") == 0 &&
             CountAfter(trace, " mode 13\n", " wait\n") >= 1;
    })) << "the intro never waited at the title";
    ASSERT_TRUE(ClickTakenIn(weston, trace, 800, 600, " wait\n", 2));
    ASSERT_TRUE(ClickTakenIn(weston, trace, 800, 600, " cursor on\n"));
    // The pointer to the output's pixel (300, 200), the game's pixel
    // (60, 33) at either scale, the mouse driver's (120, 33); until the
    // arrow shows there. Weston 10 now and then takes a window's first
    // motion after it went fullscreen as no move, so the pointer steps
    // off by one and back each time; either place is the same pixel.
    const window_testing::Capture before =
        CaptureWindow(weston.x(), weston.output_window());
    ASSERT_TRUE(WaitFor(
        [&] {
          weston.x().Shell("xdotool mousemove --window " +
                           weston.output_window() + " 301 201 mousemove " +
                           "--window " + weston.output_window() + " 300 200");
          const window_testing::Capture now =
              CaptureWindow(weston.x(), weston.output_window());
          return DifferentPixels(before, now, 300, 198, 5 * 8, 6 * 8) > 100;
        },
        window_testing::kHangMs, 100))
        << "the arrow never came to the pointer";
    weston.x().Shell("xdotool click 1");
    weston.MovePointerAway();
    kill(glinter.pid(), SIGTERM);
    EXPECT_EQ(glinter.Wait(window_testing::kHangMs), 0);
    const std::string recording = ReadText(folder.path() + "/session.replay");
    const size_t press = recording.rfind(" press left\n");
    ASSERT_NE(press, std::string::npos) << recording;
    const size_t move = recording.rfind(" move ", press);
    ASSERT_NE(move, std::string::npos) << recording;
    EXPECT_EQ(recording.substr(move, recording.find('\n', move) - move),
              " move 120 33")
        << recording;
  }
}

}  // namespace
