// Where the window opens and how large: the remembered place under a
// window manager, a place off every screen, the first size on small and
// large screens.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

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

// Debian's openbox managing the screen of `x`: it frames every window with
// a title bar and borders, and puts a window asked to open at a place
// with its frame's corner there. ok() once it manages the screen.
class Openbox {
 public:
  explicit Openbox(const XvfbServer& x) : x_(x) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", x.display().c_str(), 1);
      const int null_fd = open("/dev/null", O_WRONLY);
      dup2(null_fd, 1);
      dup2(null_fd, 2);
      execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Openbox marks the screen as its own (_NET_SUPPORTING_WM_CHECK) as
    // its start-up begins, and names its theme (_OB_THEME) once it has
    // loaded it, when all that is left is to take in the windows: the
    // program is started only then, so that it never meets a window
    // manager half started.
    managing_ =
        pid_ > 0 && WaitFor([&] {
          int raw = 0;
          if (waitpid(pid_, &raw, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
          }
          const std::string root =
              x.Shell("xprop -root _NET_SUPPORTING_WM_CHECK _OB_THEME");
          return root.find("window id #") != std::string::npos &&
                 root.find("_OB_THEME(UTF8_STRING) = ") != std::string::npos;
        }) &&
        pid_ > 0;
  }
  ~Openbox() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Openbox(const Openbox&) = delete;
  Openbox& operator=(const Openbox&) = delete;

  bool ok() const { return managing_; }

  // True once the window manager has framed `window` (it tells the
  // frame's size in a property of the window).
  bool Framed(const std::string& window) const {
    return x_.Shell("xprop -id " + window + " _NET_FRAME_EXTENTS")
               .find(" = ") != std::string::npos;
  }

 private:
  const XvfbServer& x_;
  pid_t pid_ = -1;
  bool managing_ = false;
};

// The value of `key` in the settings file text, or -1.
int Setting(const std::string& text, const std::string& key) {
  const size_t at = text.find(key + " = ");
  return at == std::string::npos
             ? -1
             : std::atoi(text.c_str() + at + key.size() + 3);
}

std::string ConfigPath(const TempFolder& folder) {
  return folder.path() + "/config/glinter/glinter.conf";
}

void WriteConfig(const TempFolder& folder, const std::string& text) {
  std::filesystem::create_directories(folder.path() + "/config/glinter");
  std::ofstream(ConfigPath(folder)) << text;
}

// Runs the game on `x` until its window shows and `ready(window)` holds,
// then ends it as SIGTERM does (the window's settings are written);
// returns the window's "WIDTHxHEIGHT" as it showed.
template <typename Ready>
std::string RunOnce(const XvfbServer& x, const TempFolder& folder,
                    Ready ready) {
  Child glinter(folder.path(), {GLINTER_BINARY},
                RunEnv(folder, &x, {"SDL_AUDIODRIVER=dummy"}));
  const std::string window = FindWindow(x, glinter);
  EXPECT_FALSE(window.empty()) << ReadText(folder.path() + "/stderr.txt");
  if (window.empty()) return "";
  EXPECT_TRUE(WaitFor([&] { return ready(window); }));
  const std::string geometry = x.Shell("xdotool getwindowgeometry " + window);
  kill(glinter.pid(), SIGTERM);
  EXPECT_EQ(glinter.Wait(window_testing::kHangMs), 0);
  const size_t at = geometry.find("Geometry: ");
  return at == std::string::npos
             ? ""
             : geometry.substr(at + 10, geometry.find('\n', at) - at - 10);
}

// Under a window manager the place remembered is where the window opened,
// start after start: the frame's title bar is not added again each time.
TEST(WindowPlace, AfterFiveRestartsUnderAWindowManagerItIsTheFirst) {
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  Openbox openbox(x);
  if (!openbox.ok()) GTEST_SKIP() << "openbox is not available";
  TempFolder folder;
  WriteConfig(folder,
              "window_x = 51\nwindow_y = 40\n"
              "window_width = 640\nwindow_height = 480\n");
  for (int run = 1; run <= 5; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    EXPECT_EQ(RunOnce(x, folder,
                      [&](const std::string& w) { return openbox.Framed(w); }),
              "640x480");
    const std::string text = ReadText(ConfigPath(folder));
    EXPECT_EQ(
        std::make_pair(Setting(text, "window_x"), Setting(text, "window_y")),
        std::make_pair(51, 40))
        << text;
  }
}

// A remembered place off every screen (a monitor unplugged since, a
// hand-edited file) opens the window centred, and that is remembered.
TEST(WindowPlace, OffEveryScreenItOpensCentred) {
  XvfbServer x("1280x1024");
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  const std::pair<int, int> places[] = {
      {5000, 5000},  // far right and below
      {-3000, 40},   // far left
      {1270, 1000},  // its corner on the screen, but not a grip of it
  };
  for (const auto& [place_x, place_y] : places) {
    SCOPED_TRACE("place " + std::to_string(place_x) + "," +
                 std::to_string(place_y));
    TempFolder folder;
    WriteConfig(folder, "window_x = " + std::to_string(place_x) +
                            "\nwindow_y = " + std::to_string(place_y) +
                            "\nwindow_width = 640\nwindow_height = 480\n");
    RunOnce(x, folder, [](const std::string&) { return true; });
    const std::string text = ReadText(ConfigPath(folder));
    EXPECT_EQ(
        std::make_pair(Setting(text, "window_x"), Setting(text, "window_y")),
        std::make_pair((1280 - 640) / 2, (1024 - 480) / 2))
        << text;
  }
}

// Two monitors side by side, of different heights, on Xorg's dummy
// driver (Xvfb has one monitor only): 1280x1024 at the left, 1024x768 at
// its right, and below the right one a part of the screen that no monitor
// shows. Needs root (Xorg takes a config file of its own only from root).
class TwoMonitors {
 public:
  explicit TwoMonitors(const TempFolder& folder) {
    if (geteuid() != 0) return;
    const std::string config = folder.path() + "/xorg.conf";
    std::ofstream(config) << R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "card"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2304 1024
  EndSubSection
EndSection
)";
    const std::vector<std::string> server = {"Xorg",
                                             "-config",
                                             config,
                                             "-logfile",
                                             folder.path() + "/xorg.log",
                                             "-noreset",
                                             "-nolisten",
                                             "tcp",
                                             "-novtswitch",
                                             "-sharevts",
                                             "-keeptty"};
    x_ = std::make_unique<XvfbServer>(server);
    if (!x_->ok()) return;
    // xrandr returns once the server has set the monitors up.
    x_->Shell("xrandr --output DUMMY0 --mode 1280x1024");
    x_->Shell("xrandr --addmode DUMMY1 1024x768");
    x_->Shell("xrandr --output DUMMY1 --mode 1024x768 --right-of DUMMY0");
    ok_ = x_->Shell("xrandr --listmonitors").find("Monitors: 2") !=
          std::string::npos;
  }
  bool ok() const { return ok_; }
  const XvfbServer& x() const { return *x_; }

 private:
  std::unique_ptr<XvfbServer> x_;
  bool ok_ = false;
};

// With two monitors a place on either is kept, and the first size is
// fitted to the monitor the window opens on; a place that no monitor
// shows (below the smaller one) is centred on the first.
TEST(WindowPlace, OnTwoMonitorsThePlaceIsKeptOrCentred) {
  TempFolder server_folder;
  TwoMonitors monitors(server_folder);
  if (!monitors.ok()) {
    GTEST_SKIP() << "no Xorg with its dummy driver (or not root)";
  }
  const struct {
    int x, y;
    std::pair<int, int> remembered;
    const char* size;
  } cases[] = {
      {100, 50, {100, 50}, "960x720"},      // on the left one
      {1400, 100, {1400, 100}, "640x480"},  // on the right one
      {1400, 900, {160, 152}, "960x720"},   // below the right one: on none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    TempFolder folder;
    WriteConfig(folder, "window_x = " + std::to_string(c.x) +
                            "\nwindow_y = " + std::to_string(c.y) + "\n");
    EXPECT_EQ(
        RunOnce(monitors.x(), folder, [](const std::string&) { return true; }),
        c.size);
    const std::string text = ReadText(ConfigPath(folder));
    EXPECT_EQ(
        std::make_pair(Setting(text, "window_x"), Setting(text, "window_y")),
        c.remembered)
        << text;
  }
}

// With nothing remembered the window is the largest whole multiple of
// 320x240 within 85% of the desktop: on a 4K screen too.
TEST(WindowPlace, FirstSizeFitsTheDesktopHoweverLarge) {
  const std::pair<const char*, const char*> cases[] = {
      {"1280x1024", "960x720"},
      {"3840x2160", "2240x1680"},
  };
  for (const auto& [screen, size] : cases) {
    SCOPED_TRACE(screen);
    XvfbServer x(screen);
    if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
    TempFolder folder;
    EXPECT_EQ(RunOnce(x, folder, [](const std::string&) { return true; }),
              size);
  }
}

}  // namespace
