#include "support/window_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace window_testing {

std::vector<std::string> RunEnv(const testing_support::TempFolder& folder,
                                const XvfbServer* x,
                                std::vector<std::string> extra) {
  if (x) {
    // The private X server alone: a Wayland session's display would be
    // taken first.
    extra.insert(extra.begin(), "WAYLAND_DISPLAY");
    extra.push_back("DISPLAY=" + x->display());
  }
  extra.push_back("XDG_CONFIG_HOME=" + folder.path() + "/config");
  const char* asan = std::getenv("ASAN_OPTIONS");
  extra.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                  (asan && *asan ? ":" : "") + "detect_leaks=0");
  return extra;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

// What a program that runs without showing its window is doing: its
// windows on `x` as the server has them, and where each of its threads
// waits. Printed when a window test would otherwise only say "no window".
void DescribeMissingWindow(const XvfbServer& x, pid_t pid) {
  const std::string p = std::to_string(pid);
  std::fprintf(
      stderr,
      "window test: pid %s runs with no visible window after %d ms.\n"
      "Its windows on %s:\n%s\nWhat the display's clients see:\n%s\n"
      "Its threads:\n%s\n",
      p.c_str(), kHangMs, x.display().c_str(),
      x.Shell("for w in $(xdotool search --pid " + p +
              " 2>/dev/null); do xwininfo -id $w | grep -E "
              "'xwininfo|Map State|geometry'; done")
          .c_str(),
      x.Shell("xprop -root _NET_SUPPORTING_WM_CHECK _NET_CLIENT_LIST 2>&1; "
              "ps -o pid,stat,wchan:24,args --ppid " +
              std::to_string(getpid()) + " 2>&1")
          .c_str(),
      x.Shell("gdb -batch -p " + p +
              " -ex 'thread apply all bt 12' 2>/dev/null | grep -E "
              "'^(Thread|#)' | cut -c1-200")
          .c_str());
}

}  // namespace

std::string FindWindow(const XvfbServer& x, Child& program) {
  std::string id;
  const bool decided = WaitFor([&] {
    id = x.Shell("xdotool search --onlyvisible --pid " +
                 std::to_string(program.pid()) + " --name '^Glinter'");
    return !id.empty() || program.Wait(0) != Child::kRunning;
  });
  if (!decided) DescribeMissingWindow(x, program.pid());
  if (const size_t end = id.find('\n'); end != std::string::npos) {
    id.resize(end);
  }
  return id;
}

std::unique_ptr<pc::WindowBackend> OpenWindowBackend(
    const XvfbServer& x, const pc::WindowOptions& options) {
  setenv("DISPLAY", x.display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_VIDEODRIVER");
  return pc::CreateWindowBackend(options);
}

}  // namespace window_testing
