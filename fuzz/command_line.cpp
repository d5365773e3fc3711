// Fuzzes the command line and runs the parsed script headless. The input
// is the arguments, one a line, then a line "--", then the script text.
// Whatever they hold, the program refuses with one line and status 2, or
// runs to an end within the script's time.
//
// The run happens in a scratch folder (on /dev/shm when there is one, so
// that the game's writes cost no disk sync). Nothing is written besides
// the game's own files: the run's outputs are dropped after parsing.
// Virtual time is cut at a few seconds so that each run stays short.
// With GLINTER_FUZZ_DAT naming a GLINTER.DAT, the game gets past loading
// into the intro and the menu; the pictures it loads then outlive a run
// cut short by the script, so run that way with -detect_leaks=0 and
// ASAN_OPTIONS=detect_leaks=0. The game writes "Checking for VGA...." to
// standard output each run: -close_fd_mask=1 keeps the output readable.
#include "cli/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/headless_run.h"
#include "machine/replay/replay_script.h"

namespace {

constexpr int64_t kRunLimitNs = 3LL * 1000 * 1000 * 1000;

std::string g_scratch;

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(g_scratch, ignored);
}

bool InScratchFolder() {
  static bool ready = [] {
    const bool shm = std::filesystem::is_directory("/dev/shm");
    std::string pattern =
        shm ? "/dev/shm/glinter-fuzz-XXXXXX" : "/tmp/glinter-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) return false;
    g_scratch = pattern;
    std::atexit(RemoveScratchFolder);
    if (const char* dat = std::getenv("GLINTER_FUZZ_DAT")) {
      std::error_code error;
      std::filesystem::copy_file(dat, "GLINTER.DAT", error);
    }
    return true;
  }();
  return ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!InScratchFolder()) std::abort();
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words{"glinter"};
  size_t at = 0;
  std::string script_text;
  while (at <= input.size()) {
    const size_t end = std::min(input.find('\n', at), input.size());
    std::string line = input.substr(at, end - at);
    at = end + 1;
    if (line == "--") {
      if (at < input.size()) script_text = input.substr(at);
      break;
    }
    // argv strings end at a NUL, as the operating system hands them over.
    line.resize(std::min(line.find('\0'), line.size()));
    words.push_back(line);
  }
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());

  cli::CommandLine cl;
  std::string message;
  const int early = cli::ParseCommandLine(static_cast<int>(argv.size()),
                                          argv.data(), cl, message);
  if (early >= 0) {
    const bool one_line = !message.empty() && message.back() == '\n' &&
                          message.find('\n') == message.size() - 1;
    if (early != 0 && (early != cli::kExitRefused || !one_line)) std::abort();
    return 0;
  }
  for (const pc::SnapshotRequest& shot : cl.snapshots) {
    if (shot.t_ns < 0 || shot.t_ns > 1000000000000LL * 1000000) std::abort();
  }
  pc::ReplayScript script;
  std::string error;
  if (!pc::ParseReplayScript(script_text, script, error)) {
    if (error.rfind("line ", 0) != 0 || error.find('\n') != std::string::npos) {
      std::abort();
    }
    return 0;
  }
  script.end_ns = std::min(script.end_ns, kRunLimitNs);
  cl.record_path.clear();
  cl.trace_path.clear();
  cl.wav_path.clear();
  cl.snapshots.clear();
  const int status = cli::RunHeadless(cl, script);
  if (status != 0) std::abort();
  return 0;
}
