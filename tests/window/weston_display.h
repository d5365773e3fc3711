// A private Wayland compositor for window tests: Debian's weston, on its
// X11 backend inside a private Xvfb (xvfb_display.h). Weston's headless
// backend has no seat, and SDL 2.26 cannot start on a compositor without
// one; the X11 backend gives weston a keyboard and a pointer, which
// xdotool drives through the X server, and shows weston's output as an X
// window that xwd can capture pixel for pixel.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/test_machine.h"
#include "support/window_test_support.h"
#include "window/xvfb_display.h"

namespace window_testing {

class WestonServer {
 public:
  // Starts weston with one output of `width` x `height` logical pixels at
  // output scale `scale` (its own pixels are `scale` times as many each
  // way). ok() is false when weston is not installed or does not come up.
  WestonServer(int width, int height, int scale)
      : x_(std::to_string(width * scale + kMargin) + "x" +
           std::to_string(height * scale + kMargin)),
        pixel_width_(width * scale),
        pixel_height_(height * scale) {
    if (!x_.ok()) return;
    // Wayland's sockets live in the runtime folder, which must be the
    // user's alone.
    runtime_ = folder_.path() + "/runtime";
    mkdir(runtime_.c_str(), 0700);
    socket_ = "glinter-test-" + std::to_string(getpid());
    const std::string log = folder_.path() + "/weston.log";
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", x_.display().c_str(), 1);
      setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      const int null_fd = open("/dev/null", O_WRONLY);
      dup2(null_fd, 1);
      dup2(null_fd, 2);
      const std::string w = "--width=" + std::to_string(width);
      const std::string h = "--height=" + std::to_string(height);
      const std::string s = "--scale=" + std::to_string(scale);
      const std::string sock = "--socket=" + socket_;
      const std::string log_option = "--log=" + log;
      execlp("weston", "weston", "--backend=x11-backend.so", "--use-pixman",
             "--no-config", "--idle-time=0", w.c_str(), h.c_str(), s.c_str(),
             sock.c_str(), log_option.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid_ < 0) return;
    // Weston makes its socket once its output is up and it takes clients;
    // its output window shows on the X server then too.
    const std::string path = runtime_ + "/" + socket_;
    WaitFor([&] {
      if (std::filesystem::exists(path)) {
        output_ = x_.Shell("xdotool search --class '^Weston Compositor$'");
      }
      int raw = 0;
      return !output_.empty() || waitpid(pid_, &raw, WNOHANG) == pid_;
    });
    if (const size_t end = output_.find('\n'); end != std::string::npos) {
      output_.resize(end);
    }
    // The pointer at the output's corner before any window maps: weston
    // 10, slow to map a window that starts fullscreen, may take its input
    // as placed where the pointer then was, while it shows it at the
    // corner; at the corner the two agree.
    if (ok()) x_.Shell("xdotool mousemove 0 0");
  }
  ~WestonServer() { Stop(); }

  // Ends the compositor, as when its session ends.
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  WestonServer(const WestonServer&) = delete;
  WestonServer& operator=(const WestonServer&) = delete;

  bool ok() const { return !output_.empty(); }
  const XvfbServer& x() const { return x_; }
  // The X window showing weston's output, at the X screen's top left.
  const std::string& output_window() const { return output_; }

  // Moves the pointer off weston's output, to the X screen's free margin:
  // weston then draws no pointer over the picture.
  void MovePointerAway() const {
    x_.Shell("xdotool mousemove " + std::to_string(pixel_width_ + kMargin / 2) +
             " " + std::to_string(pixel_height_ + kMargin / 2));
  }

  // The environment of a run of the program on this compositor alone:
  // SDL's Wayland driver, and no X display named.
  std::vector<std::string> Env(const testing_support::TempFolder& folder,
                               std::vector<std::string> extra) const {
    extra.push_back("SDL_VIDEODRIVER=wayland");
    extra.push_back("WAYLAND_DISPLAY=" + socket_);
    extra.push_back("XDG_RUNTIME_DIR=" + runtime_);
    extra.push_back("DISPLAY");
    return RunEnv(folder, nullptr, extra);
  }

 private:
  static constexpr int kMargin = 100;
  XvfbServer x_;
  const int pixel_width_;
  const int pixel_height_;
  testing_support::TempFolder folder_;
  std::string runtime_;
  std::string socket_;
  std::string output_;
  pid_t pid_ = -1;
};

}  // namespace window_testing
