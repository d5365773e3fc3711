#include "support/window_test_support.h"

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

std::string FindWindow(const XvfbServer& x, Child& program) {
  std::string id;
  WaitFor([&] {
    id = x.Shell("xdotool search --onlyvisible --pid " +
                 std::to_string(program.pid()) + " --name '^Glinter'");
    return !id.empty() || program.Wait(0) != Child::kRunning;
  });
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
