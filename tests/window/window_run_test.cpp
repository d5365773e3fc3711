// The built program in a real window, on a private Xvfb server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "machine/core/machine.h"
#include "machine/core/program_end.h"
#include "machine/window/window_backend.h"
#include "support/test_machine.h"
#include "support/window_test_support.h"

namespace {

using testing_support::TempFolder;
using window_testing::CaptureWindow;
using window_testing::Child;
using window_testing::FindWindow;
using window_testing::ReadText;
using window_testing::RunEnv;
using window_testing::WaitFor;
using window_testing::XvfbServer;

// Light cyan, text colour 11: the last start-up line is written in it.
constexpr int kLightCyan[3] = {0x55, 0xFF, 0xFF};

bool HaveResourceFile() { return std::filesystem::exists(GLINTER_DAT_PATH); }

// Without a display the game says, as on a PC without VGA, that it needs
// one; one line of our own on standard error says why: no display named,
// or the one named is gone (its session ended: nothing answers there).
TEST(WindowRun, NoDisplayReportsThatVgaIsRequired) {
  TempFolder folder;
  const std::string runtime = folder.path() + "/runtime";
  std::filesystem::create_directory(runtime);
  const struct {
    const char* what;
    std::vector<std::string> env;
    std::string says;
  } cases[] = {
      {"none named",
       {"DISPLAY", "WAYLAND_DISPLAY"},
       "glinter: no display to open a window on;"},
      {"gone",
       {"DISPLAY", "WAYLAND_DISPLAY=glinter-gone",
        "XDG_RUNTIME_DIR=" + runtime},
       "glinter: the display is gone: nothing answers at "
       "WAYLAND_DISPLAY=glinter-gone (its session ended)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> env = c.env;
    env.push_back("SDL_VIDEODRIVER");
    env.push_back("SDL_AUDIODRIVER=dummy");
    Child glinter(folder.path(), {GLINTER_BINARY},
                  RunEnv(folder, nullptr, env));
    ASSERT_EQ(glinter.Wait(window_testing::kHangMs), 0);
    EXPECT_EQ(
        ReadText(folder.path() + "/stdout.txt"),
        "Checking for VGA....\n\nSorry, VGA is required to play Glinter...");
    // One line of our own says why, and nothing of SDL's.
    const std::string why = ReadText(folder.path() + "/stderr.txt");
    EXPECT_EQ(why.rfind(c.says, 0), 0u) << why;
    EXPECT_EQ(why.find('\n'), why.size() - 1) << why;
  }
}

// The X server ending under the game: Xlib ends the process there (status
// 1), and our line says first that the display went away.
TEST(WindowRun, DisplayThatGoesAwayIsNamed) {
  auto x = std::make_unique<XvfbServer>();
  if (!x->ok()) GTEST_SKIP() << "Xvfb is not available";
  const std::string display = x->display();
  TempFolder folder;
  Child glinter(folder.path(), {GLINTER_BINARY, "--trace", "run.trace"},
                RunEnv(folder, x.get(), {"SDL_AUDIODRIVER=dummy"}));
  // Once the window is open the start-up screen says so.
  ASSERT_TRUE(WaitFor([&] {
    return ReadText(folder.path() + "/run.trace").find("VGA Detected") !=
               std::string::npos ||
           glinter.Wait(0) != Child::kRunning;
  }));
  x.reset();
  EXPECT_EQ(glinter.Wait(window_testing::kHangMs), 1);
  // The last line (a missing GLINTER.DAT may be told before it).
  const std::string said = ReadText(folder.path() + "/stderr.txt");
  const std::string line = "glinter: the display " + display +
                           " went away; the game ended there, and this "
                           "session's settings are not saved\n";
  EXPECT_EQ(said.size() >= line.size() ? said.substr(said.size() - line.size())
                                       : said,
            line);
}

TEST(WindowRun, ReplayWithoutDisplayReportsNoVgaEvenWithOne) {
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  TempFolder folder;
  folder.Write("s.replay", {});
  std::ofstream(folder.path() + "/s.replay")
      << "glinter-replay 1\ndisplay no\n5000 end\n";
  Child glinter(folder.path(), {GLINTER_BINARY, "--replay", "s.replay"},
                RunEnv(folder, &x, {"SDL_AUDIODRIVER=dummy"}));
  ASSERT_EQ(glinter.Wait(window_testing::kHangMs), 0);
  EXPECT_EQ(
      ReadText(folder.path() + "/stdout.txt"),
      "Checking for VGA....\n\nSorry, VGA is required to play Glinter...");
}

// The start-up text screen shows; F12 saves it without reaching the game;
// a real click goes on (to the intro, or, without GLINTER.DAT, out of the
// final message); the recording holds the click.
TEST(WindowRun, StartUpScreenScreenshotKeyAndClick) {
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  TempFolder folder;
  const bool resources = HaveResourceFile();
  if (resources) folder.CopyResourceFile();
  Child glinter(folder.path(), {GLINTER_BINARY, "--record", "play.replay"},
                RunEnv(folder, &x, {"SDL_AUDIODRIVER=dummy"}));
  const std::string window = FindWindow(x, glinter);
  ASSERT_FALSE(window.empty())
      << "no window; program status " << glinter.Wait(0)
      << ", stderr: " << ReadText(folder.path() + "/stderr.txt");

  // The last start-up line, in light cyan, on black.
  int light_cyan = 0;
  ASSERT_TRUE(WaitFor([&] {
    light_cyan = CaptureWindow(x, window).Count(kLightCyan[0], kLightCyan[1],
                                                kLightCyan[2]);
    return light_cyan > 300;
  })) << "no start-up text on screen: "
      << light_cyan << " light cyan pixels in window " << window;
  const window_testing::Capture text = CaptureWindow(x, window);
  EXPECT_GT(text.Count(0, 0, 0), text.width * text.height * 8 / 10);
  if (resources) {
    // A click counts only once the program waits for it: after the FM
    // probe, when "Click mouse button to begin Glinter!" shows in cyan on
    // row 15 of 25.
    ASSERT_TRUE(WaitFor([&] {
      const window_testing::Capture c = CaptureWindow(x, window);
      return c.Count(0x00, 0xAA, 0xAA, 8, c.height * 14 / 25,
                     c.height * 15 / 25) > 300;
    })) << "no click prompt";
  }

  x.Shell("xdotool key --window " + window + " F12");
  EXPECT_TRUE(WaitFor([&] { return folder.Exists("GLINTER-001.png"); }));
  // Without GLINTER.DAT the window waits for any key or click after the
  // final message: F12 must not have been one.
  EXPECT_EQ(glinter.Wait(300), Child::kRunning);

  x.Shell("xdotool mousemove --window " + window + " 400 300 click 1");
  if (resources) {
    // The intro replaces the text screen.
    EXPECT_TRUE(WaitFor([&] {
      return CaptureWindow(x, window).Count(kLightCyan[0], kLightCyan[1],
                                            kLightCyan[2]) < 50;
    })) << "the click did not start the intro";
    kill(glinter.pid(), SIGTERM);
  }
  EXPECT_EQ(glinter.Wait(window_testing::kHangMs), 0);

  const std::string recording = ReadText(folder.path() + "/play.replay");
  EXPECT_EQ(recording.rfind("glinter-replay 1\nstart ", 0), 0u) << recording;
  EXPECT_NE(recording.find(" press left\n"), std::string::npos) << recording;
  EXPECT_EQ(recording.substr(recording.size() - 5), " end\n") << recording;
}

// Without GLINTER.DAT the game's message shows in the window, which waits
// for a key or click, and the same line reaches standard error at once,
// for a player who started the game from a terminal; the exit status is
// the game's.
TEST(WindowRun, MissingResourceFileIsSaidOnStandardErrorToo) {
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  TempFolder folder;
  Child glinter(folder.path(), {GLINTER_BINARY},
                RunEnv(folder, &x, {"SDL_AUDIODRIVER=dummy"}));
  const std::string window = FindWindow(x, glinter);
  ASSERT_FALSE(window.empty()) << ReadText(folder.path() + "/stderr.txt");
  const std::string stderr_path = folder.path() + "/stderr.txt";
  const std::string expected =
      "glinter: GLINTER.DAT not found! Exiting program....\n";
  ASSERT_TRUE(WaitFor([&] { return ReadText(stderr_path) == expected; }))
      << ReadText(stderr_path);
  // Still shown: the message waits in the window for the player (it is
  // drawn at the wait that follows the line on standard error).
  EXPECT_EQ(glinter.Wait(0), Child::kRunning);
  EXPECT_TRUE(WaitFor([&] {
    return CaptureWindow(x, window).Count(kLightCyan[0], kLightCyan[1],
                                          kLightCyan[2]) > 300;
  }));
  x.Shell("xdotool mousemove --window " + window + " 400 300 click 1");
  EXPECT_EQ(glinter.Wait(window_testing::kHangMs), 0);
  EXPECT_EQ(ReadText(stderr_path), expected);
}

// A replay in the window hands each scripted event to the machine at its
// moment and ends the run at the script's end line. Checked on the
// machine's own timeline, the one a replay shares with headless: the press
// is seen at or after its time and before its release, and the trace ends
// with "end" once the machine reached the end line.
class TraceLines : public pc::TraceSink {
 public:
  void Event(int64_t t_ns, const char* text) override {
    lines.push_back({t_ns, text});
  }
  std::vector<std::pair<int64_t, std::string>> lines;
};

TEST(WindowRun, ReplayFeedsItsEventsOnTimeAndEndsAtItsEndLine) {
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  pc::ReplayScript script;
  std::string error;
  ASSERT_TRUE(
      pc::ParseReplayScript("glinter-replay 1\n"
                            "start 2026-12-15T21:30:00\n"
                            "300 press left\n400 release left\n"
                            "600 end\n",
                            script, error))
      << error;
  pc::WindowOptions options;
  options.replay = &script;
  const auto backend = window_testing::OpenWindowBackend(x, options);
  ASSERT_TRUE(backend->Config().display_present) << x.display();
  pc::Machine machine(backend->Config(), backend.get());
  TraceLines trace;
  machine.SetTraceSink(&trace);

  int64_t pressed_ns = -1;
  int64_t released_ns = -1;
  bool ended_by_script = false;
  try {
    for (;;) {
      const int buttons = machine.MouseButtons();
      if ((buttons & 1) && pressed_ns < 0) pressed_ns = machine.NowNs();
      if (!(buttons & 1) && pressed_ns >= 0 && released_ns < 0) {
        released_ns = machine.NowNs();
      }
    }
  } catch (const pc::ProgramEnd& end) {
    ended_by_script = end.by_script_end;
  }
  backend->Finish();

  EXPECT_TRUE(ended_by_script);
  EXPECT_GE(pressed_ns, 300'000'000);
  EXPECT_GE(released_ns, 400'000'000);
  EXPECT_GT(released_ns, pressed_ns);
  ASSERT_FALSE(trace.lines.empty());
  EXPECT_EQ(trace.lines.back().second, "end");
  EXPECT_GE(trace.lines.back().first, 600'000'000);
}

// The sound reaches the audio device: a replay clicks through to the
// menu and presses a button, whose click tone must come out of SDL's disk
// audio driver.
TEST(WindowRun, ClickToneReachesTheAudioDevice) {
  if (!HaveResourceFile()) GTEST_SKIP() << "no GLINTER.DAT built";
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  TempFolder folder;
  folder.CopyResourceFile();
  // A click every 1.5 s at the mouse's home position: through the
  // start-up wait and the intro's screens to the menu, whose button there
  // sounds its click tone (the headless replay traces "tone 100" at
  // 15000); the clicks after it keep the game busy while timing on a
  // loaded machine drifts.
  std::string script = "glinter-replay 1\nstart 2026-12-15T21:30:00\n";
  for (int t = 1500; t < 20000; t += 1500) {
    script += std::to_string(t) + " press left\n" + std::to_string(t + 300) +
              " release left\n";
  }
  std::ofstream(folder.path() + "/s.replay") << script << "21000 end\n";
  Child glinter(folder.path(), {GLINTER_BINARY, "--replay", "s.replay"},
                RunEnv(folder, &x,
                       {"SDL_AUDIODRIVER=disk",
                        "SDL_DISKAUDIOFILE=" + folder.path() + "/sound.raw"}));
  ASSERT_EQ(glinter.Wait(window_testing::kHangMs), 0);
  const std::string raw = ReadText(folder.path() + "/sound.raw");
  ASSERT_GT(raw.size(), 48000u * 2) << "no audio stream";
  int loudest = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    const int16_t sample = static_cast<int16_t>(
        static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8));
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  EXPECT_GT(loudest, 1000) << "the click tone never reached the device";
}

}  // namespace

namespace {

// "WIDTHxHEIGHT" of a window, as xdotool reports it.
std::string WindowSize(const XvfbServer& x, const std::string& window) {
  const std::string out = x.Shell("xdotool getwindowgeometry " + window);
  const size_t at = out.find("Geometry: ");
  if (at == std::string::npos) return "";
  return out.substr(at + 10, out.find('\n', at) - at - 10);
}

// Starts the game and finds its window.
std::unique_ptr<Child> StartWithWindow(const XvfbServer& x,
                                       const TempFolder& folder,
                                       const std::vector<std::string>& argv,
                                       const std::vector<std::string>& env,
                                       std::string& window) {
  auto glinter = std::make_unique<Child>(folder.path(), argv, env);
  window = FindWindow(x, *glinter);
  return glinter;
}

// Runs the game in `folder` until its window shows, does `act` to it,
// then ends it as a SIGTERM does (the window's settings are written).
template <typename Act>
void RunAndEnd(const XvfbServer& x, const TempFolder& folder,
               std::vector<std::string> extra, Act act) {
  extra.push_back("SDL_AUDIODRIVER=dummy");
  std::string window;
  const std::unique_ptr<Child> glinter = StartWithWindow(
      x, folder, {GLINTER_BINARY}, RunEnv(folder, &x, extra), window);
  ASSERT_FALSE(window.empty()) << ReadText(folder.path() + "/stderr.txt");
  act(window);
  kill(glinter->pid(), SIGTERM);
  ASSERT_EQ(glinter->Wait(window_testing::kHangMs), 0);
}

}  // namespace

// The window's size and fullscreen carry over from one run to the next
// through the settings file; the player's comment stays; a bad line is
// reported once with its number; an option overrides the file.
TEST(WindowRun, SizeAndFullscreenAreRememberedAcrossRuns) {
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  TempFolder folder;
  if (HaveResourceFile()) folder.CopyResourceFile();
  const std::string config = folder.path() + "/config/glinter/glinter.conf";
  std::filesystem::create_directories(folder.path() + "/config/glinter");
  std::ofstream(config) << "# mine\nwindow_width = 800\nwindow_height = 600\n"
                           "volume = eleven\n";

  RunAndEnd(x, folder, {}, [&](const std::string& window) {
    EXPECT_EQ(WindowSize(x, window), "800x600");
    x.Shell("xdotool windowsize --sync " + window + " 1000 750");
    EXPECT_TRUE(WaitFor([&] { return WindowSize(x, window) == "1000x750"; }));
  });
  const std::string stderr_text = ReadText(folder.path() + "/stderr.txt");
  EXPECT_EQ(stderr_text, "glinter: '" + config +
                             "': line 4: volume wants 0 to 100, ignored\n");
  std::string text = ReadText(config);
  EXPECT_EQ(text.rfind("# mine\nwindow_width = 1000\nwindow_height = 750\n", 0),
            0u)
      << text;
  EXPECT_NE(text.find("fullscreen = no\n"), std::string::npos) << text;

  // The second run opens at the remembered size; F11 goes fullscreen
  // (Xvfb has no window manager to resize the window: the program's own
  // state is what is remembered).
  RunAndEnd(x, folder, {}, [&](const std::string& window) {
    EXPECT_EQ(WindowSize(x, window), "1000x750");
    // The window takes its keys in order: once F12's screenshot is
    // written, F11 has been taken in.
    x.Shell("xdotool key --window " + window + " F11 F12");
    EXPECT_TRUE(WaitFor([&] { return folder.Exists("GLINTER-001.png"); }));
  });
  text = ReadText(config);
  EXPECT_NE(text.find("fullscreen = yes\n"), std::string::npos) << text;
  // The windowed size is kept for leaving fullscreen.
  EXPECT_NE(text.find("window_width = 1000\n"), std::string::npos) << text;

  // The third opens fullscreen and, left so, ends so (a window that
  // opened windowed would write "no").
  RunAndEnd(x, folder, {}, [&](const std::string&) {});
  text = ReadText(config);
  EXPECT_NE(text.find("fullscreen = yes\n"), std::string::npos) << text;

  // An option overrides the file, and is not written into it.
  std::string window;
  const std::unique_ptr<Child> windowed =
      StartWithWindow(x, folder, {GLINTER_BINARY, "--scale", "nearest"},
                      RunEnv(folder, &x, {"SDL_AUDIODRIVER=dummy"}), window);
  ASSERT_FALSE(window.empty()) << ReadText(folder.path() + "/stderr.txt");
  kill(windowed->pid(), SIGTERM);
  ASSERT_EQ(windowed->Wait(window_testing::kHangMs), 0);
  EXPECT_EQ(ReadText(config).find("scale"), std::string::npos)
      << "a command-line option was written to the file";
}

// A remembered size larger than the display (another monitor's, or one
// written by hand) opens a window cut to the display, with one line; the
// size the window really had is remembered.
TEST(WindowRun, SizePastTheDisplayIsFittedToIt) {
  XvfbServer x("1024x768");
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  TempFolder folder;
  if (HaveResourceFile()) folder.CopyResourceFile();
  const std::string config = folder.path() + "/config/glinter/glinter.conf";
  std::filesystem::create_directories(folder.path() + "/config/glinter");
  std::ofstream(config) << "window_width = 32767\nwindow_height = 32767\n";
  RunAndEnd(x, folder, {}, [&](const std::string& window) {
    EXPECT_EQ(WindowSize(x, window), "1024x768");
  });
  EXPECT_EQ(ReadText(folder.path() + "/stderr.txt"),
            "glinter: the window size 32767x32767 does not fit the display "
            "(1024x768 free); the window opens at 1024x768\n");
  const std::string text = ReadText(config);
  EXPECT_EQ(text.rfind("window_width = 1024\nwindow_height = 768\n", 0), 0u)
      << text;
}

// A notice in the title (here the volume's) goes after its 3 s while the
// game waits for a click and nothing else happens.
TEST(WindowRun, TitleNoticeGoesAfterItsTimeWithoutInput) {
  if (!HaveResourceFile()) GTEST_SKIP() << "no GLINTER.DAT built";
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  TempFolder folder;
  folder.CopyResourceFile();
  Child glinter(folder.path(), {GLINTER_BINARY, "--trace", "run.trace"},
                RunEnv(folder, &x, {"SDL_AUDIODRIVER=dummy"}));
  const std::string window = FindWindow(x, glinter);
  ASSERT_FALSE(window.empty()) << ReadText(folder.path() + "/stderr.txt");
  // The start-up screen waits for its click.
  ASSERT_TRUE(WaitFor([&] {
    const std::string trace = ReadText(folder.path() + "/run.trace");
    const size_t prompt = trace.find("Click mouse button");
    return prompt != std::string::npos &&
           trace.find(" wait\n", prompt) != std::string::npos;
  }));
  const auto title = [&] {
    std::string name = x.Shell("xdotool getwindowname " + window);
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
  };
  x.Shell("xdotool key --window " + window + " alt+Down");
  ASSERT_TRUE(WaitFor([&] { return title() == "Glinter - volume 90%"; }))
      << title();
  const auto shown = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitFor([&] { return title() == "Glinter"; })) << title();
  // Never before its time (the title was seen some moments after it
  // showed).
  EXPECT_GT(std::chrono::steady_clock::now() - shown, std::chrono::seconds(1));
  kill(glinter.pid(), SIGTERM);
  EXPECT_EQ(glinter.Wait(window_testing::kHangMs), 0);
}
