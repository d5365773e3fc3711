/*
 * Reads argv in one pass from left to right, then refuses combinations of options that cannot go
 * together. Each argument is tried as help or version, then offered to TakeDesktopOption, then
 * matched by name here. The answer is a number: -1 to go on, otherwise the exit status, with the
 * text to show left in message. Nothing is printed here, so the caller has to do it, and after a
 * refusal cl may be partly filled.
 */
#include "cli/command_line.h"

#include "glinter_version.h"
#include "machine/host_files/quoted_name.h"
#include "machine/replay/replay_script.h"

namespace cli {

namespace {

constexpr const char* kUsageOptions =
    "Usage:\n"
    "  glinter                          play in a window\n"
    "  glinter --record FILE            play, and record every input to FILE\n"
    "  glinter --replay FILE [--trace FILE]\n"
    "                                   replay FILE in the window\n"
    "  glinter --headless --replay FILE [--trace FILE] [--snapshot "
    "MS:FILE.png]...\n"
    "          [--wav FILE]             replay without a window, as fast as it "
    "goes\n"
    "  glinter --no-fm                  no FM card answers at 0x388\n"
    "  glinter --integer-scale          scale the picture by whole multiples "
    "only\n"
    "  glinter --fullscreen             start in fullscreen\n"
    "  glinter --help | --version\n";

constexpr const char* kUsageEnd =
    "\n"
    "Keys in the window: Alt+Enter or F11 toggles fullscreen, F12 saves a\n"
    "screenshot, Alt+Up and Alt+Down change the volume, Alt+M mutes.\n"
    "The game reads GLINTER.DAT and keeps GLINT2_1.CFG, GLINTER.NHS and\n"
    "GLINTER.PHS in the current folder.\n"
    "\n"
    "Exit status: 0 normally; 2 when the command line, the replay script or\n"
    "an output file is refused before anything runs; 3 when the run ended\n"
    "but an output (--record, --trace, --wav, a snapshot, standard output\n"
    "or standard error) could not be written.\n";
}  // namespace

std::string UsageText() {
  return std::string(kUsageOptions) + pc::window::kDesktopOptionsUsage +
         kUsageEnd;
}

int ParseCommandLine(int argc, const char* const* argv, CommandLine& cl,
                     std::string& message) {
  auto refuse = [&](const std::string& why) {
    message = "glinter: " + why + "\n";
    return kExitRefused;
  };
  // Takes the next argument as the value and moves i onto it, so that the loop's own step passes
  // it: for --trace at i = 1 the value is argv[2], i becomes 2, and reading goes on at 3.
  auto need_value = [&](int& i, std::string& out) {
    // An empty value would read as "not given".
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
    out = argv[++i];
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Answers at once: later arguments are not read and the combination checks below are not
    // reached, but a bad option before this one has already been refused.
    if (arg == "--help" || arg == "-h") {
      message = UsageText();
      return 0;
    }
    if (arg == "--version") {
      message = std::string("glinter ") + GLINTER_VERSION + "\n";
      return 0;
    }
    // The window's own options (scale, volume, config file, verbose).
    if (const int taken =
            pc::window::TakeDesktopOption(argc, argv, i, cl.desktop, message)) {
      // Below zero the option was refused, with message as the reason; above zero it was taken;
      // zero falls through to the names below.
      if (taken < 0) return kExitRefused;
      continue;
    }
    if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--no-fm") {
      cl.no_fm = true;
    } else if (arg == "--integer-scale") {
      cl.integer_scale = true;
    } else if (arg == "--fullscreen") {
      cl.fullscreen = true;
    } else if (arg == "--replay") {
      if (!need_value(i, cl.replay_path)) return refuse(arg + " needs a value");
    } else if (arg == "--record") {
      if (!need_value(i, cl.record_path)) return refuse(arg + " needs a value");
    } else if (arg == "--trace") {
      if (!need_value(i, cl.trace_path)) return refuse(arg + " needs a value");
    } else if (arg == "--wav") {
      if (!need_value(i, cl.wav_path)) return refuse(arg + " needs a value");
    } else if (arg == "--snapshot") {
      std::string value;
      if (!need_value(i, value)) return refuse(arg + " needs a value");
      const size_t colon = value.find(':');
      int64_t t_ns = 0;
      // The first colon splits the value, so a file name may hold more of them: 1500:a:b.png gives
      // 1500 and a:b.png. A missing colon is tested first, since npos + 1 would wrap to 0. An
      // empty name is refused too: in 1500: the colon is at 4 and the size is 5.
      if (colon == std::string::npos || colon + 1 >= value.size() ||
          !pc::ParseScriptTime(value.substr(0, colon), t_ns)) {
        return refuse("--snapshot takes MS:FILE.png with MS from 0 to " +
                      std::string(pc::kMaxScriptTimeText) + ", not " +
                      pc::QuotedName(value));
      }
      // Snapshots add up, while a repeated --trace or --wav keeps only its last path.
      cl.snapshots.push_back({t_ns, value.substr(colon + 1)});
    } else {
      return refuse("unknown option " + arg + " (see glinter --help)");
    }
  }
  // These checks wait until every argument is read, so options may come in any order. An empty
  // path reliably means not given, because need_value refuses empty values.
  if (cl.headless && cl.replay_path.empty()) {
    return refuse("--headless needs --replay FILE");
  }
  if (!cl.headless && (!cl.wav_path.empty() || !cl.snapshots.empty())) {
    return refuse("--snapshot and --wav need --headless");
  }
  if (!cl.record_path.empty() && !cl.replay_path.empty()) {
    return refuse("--record and --replay exclude each other");
  }
  return -1;
}

}  // namespace cli
