#include "support/window_test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace window_testing {

std::vector<std::string> RunEnv(const testing_support::TempFolder& folder,
                                const XvfbServer* x,
                                std::vector<std::string> extra) {
  if (x) extra.push_back("DISPLAY=" + x->display());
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

std::string FindWindow(const XvfbServer& x, pid_t pid, int step_ms) {
  std::string id;
  WaitFor(
      [&] {
        id = x.Shell("xdotool search --onlyvisible --pid " +
                     std::to_string(pid) + " --name '^Glinter'");
        return !id.empty();
      },
      20000, step_ms);
  if (const size_t end = id.find('\n'); end != std::string::npos) {
    id.resize(end);
  }
  return id;
}

std::unique_ptr<pc::WindowBackend> OpenWindowBackend(
    const XvfbServer& x, const pc::WindowOptions& options) {
  setenv("DISPLAY", x.display().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_VIDEODRIVER");
  auto backend = pc::CreateWindowBackend(options);
  for (int attempt = 0; attempt < 5 && !backend->Config().display_present;
       ++attempt) {
    backend.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    backend = pc::CreateWindowBackend(options);
  }
  return backend;
}

}  // namespace window_testing
