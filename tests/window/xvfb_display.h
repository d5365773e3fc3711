// A private X server for window tests and benchmarks: Xvfb on a free
// display number of its own choosing, plus helpers to run the program
// against it, drive it with xdotool and look at what it shows.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace window_testing {

class XvfbServer {
 public:
  // Starts Xvfb with a true-colour screen of `size` (WIDTHxHEIGHT). ok()
  // is false when Xvfb is not installed or does not come up within a few
  // seconds.
  explicit XvfbServer(const std::string& size = "1280x1024") {
    // -noreset: by default the server resets whenever its last client
    // leaves, and a client that connects during the reset is dropped.
    // A test's short-lived clients (xdotool, xwd) would leave it with
    // none now and then, and the program starting just then would find
    // no display.
    Start(
        {"Xvfb", "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"});
  }
  // Starts another X server the same way: `server` is its command line,
  // to which -displayfd is added.
  explicit XvfbServer(const std::vector<std::string>& server) { Start(server); }
  ~XvfbServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }

  // Runs a shell command against this display; returns its stdout.
  std::string Shell(const std::string& command) const {
    const std::string full = "DISPLAY=" + display_ + " " + command;
    std::string out;
    if (FILE* pipe = popen(full.c_str(), "r")) {
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
      pclose(pipe);
    }
    return out;
  }

 private:
  void Start(std::vector<std::string> argv) {
    int fds[2];
    if (pipe(fds) != 0) return;
    argv.push_back("-displayfd");
    argv.push_back(std::to_string(fds[1]));
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int null_fd = open("/dev/null", O_WRONLY);
      dup2(null_fd, 1);
      dup2(null_fd, 2);
      std::vector<char*> args;
      for (std::string& a : argv) args.push_back(a.data());
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }

  pid_t pid_ = -1;
  std::string display_;
};

// A program started in the background in `folder` with `env` changed,
// stdout and stderr to stdout.txt and stderr.txt there.
class Child {
 public:
  Child(const std::string& folder, const std::vector<std::string>& argv,
        const std::vector<std::string>& env) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      dup2(err, 2);
      // "NAME=value" sets a variable, a bare "NAME" removes it.
      for (const std::string& e : env) {
        if (e.find('=') == std::string::npos) {
          unsetenv(e.c_str());
        } else {
          putenv(const_cast<char*>(e.c_str()));
        }
      }
      std::vector<char*> args;
      for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0 && status_ == kRunning) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // Waits up to `timeout_ms` for the exit; returns the exit status, or
  // kRunning when it is still running (or -2 when it died by a signal).
  int Wait(int timeout_ms) {
    if (status_ != kRunning) return status_;
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(timeout_ms);
    for (;;) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -2;
        return status_;
      }
      if (std::chrono::steady_clock::now() >= end) return kRunning;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  static constexpr int kRunning = -1;

 private:
  pid_t pid_ = -1;
  int status_ = kRunning;
};

// A window's content as 8-bit RGB, captured with xwd and converted by
// ImageMagick.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  // Pixels within `tolerance` of the colour in every component, in rows
  // [first_row, end_row) or the whole picture.
  int Count(int r, int g, int b, int tolerance = 8, int first_row = 0,
            int end_row = -1) const {
    if (end_row < 0) end_row = height;
    int n = 0;
    const size_t row_bytes = static_cast<size_t>(width) * 3;
    const size_t end =
        std::min(rgb.size(), static_cast<size_t>(end_row) * row_bytes);
    for (size_t i = static_cast<size_t>(first_row) * row_bytes; i + 2 < end;
         i += 3) {
      if (std::abs(rgb[i] - r) <= tolerance &&
          std::abs(rgb[i + 1] - g) <= tolerance &&
          std::abs(rgb[i + 2] - b) <= tolerance) {
        ++n;
      }
    }
    return n;
  }
};

inline Capture CaptureWindow(const XvfbServer& x,
                             const std::string& window_id) {
  Capture capture;
  const std::string path =
      "/tmp/glinter-capture-" + std::to_string(getpid()) + ".ppm";
  x.Shell("xwd -silent -id " + window_id +
          " | convert xwd:- -depth 8 ppm:" + path);
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return capture;
  // The header: P6, width, height, maximum, with # comments between.
  auto number = [&] {
    int c = std::fgetc(in);
    while (c == '#' || std::isspace(c)) {
      if (c == '#') {
        while (c != '\n' && c != EOF) c = std::fgetc(in);
      }
      c = std::fgetc(in);
    }
    int value = 0;
    while (std::isdigit(c)) {
      value = value * 10 + (c - '0');
      c = std::fgetc(in);
    }
    return value;  // the one blank after the maximum is taken too
  };
  const bool p6 = std::fgetc(in) == 'P' && std::fgetc(in) == '6';
  capture.width = number();
  capture.height = number();
  const int max = number();
  if (p6 && max == 255) {
    capture.rgb.resize(static_cast<size_t>(capture.width) *
                       static_cast<size_t>(capture.height) * 3);
    if (std::fread(capture.rgb.data(), 1, capture.rgb.size(), in) !=
        capture.rgb.size()) {
      capture.rgb.clear();
    }
  }
  std::fclose(in);
  std::remove(path.c_str());
  return capture;
}

}  // namespace window_testing
