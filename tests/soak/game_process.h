// Runs the built game headless in a child process, as this user or as
// nobody, optionally with the kill points library preloaded.
#pragma once

#include <string>

namespace soak {

struct Ending {
  bool finished = false;  // false: stopped for using up its CPU allowance
  int raw_status = 0;     // as waitpid gives it
  std::string errors;     // its standard error
};

// Runs `glinter --headless --replay script_path` in `folder`, as nobody
// when `as_nobody`, killed at the point `kill_at` of a file write (if not
// empty); its output goes to the folder `logs`. A game that spins is
// stopped by a CPU-time limit far above what any session needs, so that a
// busy machine never makes a sound session look hung.
Ending RunGame(const std::string& folder, const std::string& logs,
               const std::string& script_path, bool as_nobody,
               const std::string& kill_at);

// True when a sanitizer reported something in `errors`.
bool SanitizerSpoke(const std::string& errors);

// A folder of the test's own under /tmp, removed with everything in it.
struct SideFolder {
  SideFolder();
  ~SideFolder();
  SideFolder(const SideFolder&) = delete;
  SideFolder& operator=(const SideFolder&) = delete;
  std::string path;
};

}  // namespace soak
