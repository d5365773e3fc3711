#include "game_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "game_files.h"
#include "support/other_user.h"

namespace soak {

namespace {

// CPU seconds a session may use: a whole session replays in well under a
// second, even under the sanitizers.
constexpr rlim_t kCpuSecondsAllowed = 60;

}  // namespace

Ending RunGame(const std::string& folder, const std::string& logs,
               const std::string& script_path, bool as_nobody,
               const std::string& kill_at) {
  const std::string err_path = logs + "/stderr.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    const int out = open((logs + "/stdout.txt").c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(120);
    if (chdir(folder.c_str()) != 0) _exit(121);
    if (as_nobody &&
        (setgroups(0, nullptr) != 0 || setgid(testing_support::kNogroup) != 0 ||
         setuid(testing_support::kNobody) != 0)) {
      _exit(122);
    }
    const rlimit cpu{kCpuSecondsAllowed, kCpuSecondsAllowed};
    const rlimit no_core{0, 0};  // a stopped game leaves no core in its folder
    if (setrlimit(RLIMIT_CPU, &cpu) != 0 ||
        setrlimit(RLIMIT_CORE, &no_core) != 0) {
      _exit(123);
    }
    if (!kill_at.empty()) {
      setenv("LD_PRELOAD", GLINTER_KILL_POINTS, 1);
      setenv("GLINTER_KILL_AT", kill_at.c_str(), 1);
      // The preloaded library comes before a sanitizer's runtime.
      const char* asan = std::getenv("ASAN_OPTIONS");
      const std::string options =
          std::string(asan ? asan : "") + ":verify_asan_link_order=0";
      setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    execl(GLINTER_BINARY, "glinter", "--headless", "--replay",
          script_path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Ending ending;
  waitpid(pid, &ending.raw_status, 0);
  // The limit's SIGXCPU (or, past the hard limit, SIGKILL with no kill
  // point asked for) says the game spun.
  const bool spun =
      WIFSIGNALED(ending.raw_status) &&
      (WTERMSIG(ending.raw_status) == SIGXCPU ||
       (kill_at.empty() && WTERMSIG(ending.raw_status) == SIGKILL));
  ending.finished = !spun;
  const std::vector<uint8_t> errors = ReadAll(err_path);
  ending.errors.assign(errors.begin(), errors.end());
  return ending;
}

bool SanitizerSpoke(const std::string& errors) {
  return errors.find("Sanitizer") != std::string::npos ||
         errors.find("runtime error") != std::string::npos;
}

SideFolder::SideFolder() {
  char pattern[] = "/tmp/glinter-soak-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

SideFolder::~SideFolder() {
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path, ignored);
}

}  // namespace soak
