// The command line: what the user asked for, read without side effects so
// that the entry point, the tests and the fuzzer can all call it.
#pragma once

#include <string>
#include <vector>

#include "machine/headless/headless_backend.h"
#include "machine/window/desktop_options.h"

namespace cli {

// Exit statuses of the program itself (the game's own exit() statuses are
// passed through unchanged).
constexpr int kExitRefused = 2;       // bad command line, script or output
constexpr int kExitOutputFailed = 3;  // ran, but an output was not written

struct CommandLine {
  bool headless = false;
  bool no_fm = false;
  bool integer_scale = false;
  bool fullscreen = false;
  std::string replay_path;
  std::string record_path;
  std::string trace_path;
  std::string wav_path;
  std::vector<pc::SnapshotRequest> snapshots;
  pc::window::DesktopOverrides desktop;  // the window's own options
};

// The --help text.
std::string UsageText();

// Reads argv[1..argc-1] into `cl`. Returns -1 when the program should go
// on and run, or the status to exit with at once. `message` receives what
// to print: the help or version text (status 0, for standard output) or a
// one-line refusal ending in a newline (status 2, for standard error).
int ParseCommandLine(int argc, const char* const* argv, CommandLine& cl,
                     std::string& message);

}  // namespace cli
