// The host entry point: reads the command line, builds the machine with
// the chosen backend, and runs the game on it.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "machine/audio/sound_events.h"
#include "machine/headless/headless_backend.h"
#include "machine/headless/replay_script.h"
#include "machine/machine.h"
#include "machine/program.h"
#include "machine/window/host_options.h"
#include "machine/window/window_backend.h"
#include "gfx/tiles.h"
#include "shell/glinter2.h"

namespace {

constexpr const char* kVersion = "2.1.0";

constexpr const char* kUsage =
    "Usage:\n"
    "  glinter                          play in a window\n"
    "  glinter --record FILE            play, and record every input to FILE\n"
    "  glinter --replay FILE            replay FILE in the window\n"
    "  glinter --headless --replay FILE [--trace FILE] [--snapshot MS:FILE.png]...\n"
    "          [--wav FILE]             replay without a window, as fast as it goes\n"
    "  glinter --no-fm                  no FM card answers at 0x388\n"
    "  glinter --integer-scale          scale the picture by whole multiples only\n"
    "  glinter --fullscreen             start in fullscreen\n"
    "  glinter --help | --version\n";

constexpr const char* kUsageEnd =
    "\n"
    "Keys in the window: Alt+Enter or F11 toggles fullscreen, F12 saves a\n"
    "screenshot, Alt+Up and Alt+Down change the volume, Alt+M mutes.\n"
    "The game reads GLINTER.DAT and keeps GLINT2_1.CFG, GLINTER.NHS and\n"
    "GLINTER.PHS in the current folder.\n";

void PrintUsage(FILE* out) {
  std::fputs(kUsage, out);
  std::fputs(pc::window::kHostOptionsUsage, out);
  std::fputs(kUsageEnd, out);
}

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
  pc::window::HostOverrides host;  // the window's own options
};

// Returns -1 to go on, or the exit status to end with.
int ParseCommandLine(int argc, char** argv, CommandLine& cl) {
  auto need_value = [&](int& i, std::string& out) {
    if (i + 1 >= argc) {
      std::fprintf(stderr, "glinter: %s needs a value\n", argv[i]);
      return false;
    }
    out = argv[++i];
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("glinter %s\n", kVersion);
      return 0;
    }
    // The window's own options (scale, volume, config file, verbose).
    if (const int taken = pc::window::TakeHostOption(argc, argv, i, cl.host)) {
      if (taken < 0) return 2;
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
      if (!need_value(i, cl.replay_path)) return 2;
    } else if (arg == "--record") {
      if (!need_value(i, cl.record_path)) return 2;
    } else if (arg == "--trace") {
      if (!need_value(i, cl.trace_path)) return 2;
    } else if (arg == "--wav") {
      if (!need_value(i, cl.wav_path)) return 2;
    } else if (arg == "--snapshot") {
      std::string value;
      if (!need_value(i, value)) return 2;
      const size_t colon = value.find(':');
      char* end = nullptr;
      const double ms =
          colon == std::string::npos ? -1 : std::strtod(value.c_str(), &end);
      if (colon == std::string::npos || end != value.c_str() + colon ||
          ms < 0 || colon + 1 >= value.size()) {
        std::fprintf(stderr, "glinter: --snapshot takes MS:FILE.png\n");
        return 2;
      }
      cl.snapshots.push_back(
          {static_cast<int64_t>(ms * 1e6), value.substr(colon + 1)});
    } else {
      std::fprintf(stderr, "glinter: unknown option %s\n", arg.c_str());
      PrintUsage(stderr);
      return 2;
    }
  }
  if (cl.headless && cl.replay_path.empty()) {
    std::fprintf(stderr, "glinter: --headless needs --replay FILE\n");
    return 2;
  }
  if (!cl.headless && (!cl.trace_path.empty() || !cl.wav_path.empty() ||
                       !cl.snapshots.empty())) {
    std::fprintf(stderr,
                 "glinter: --trace, --snapshot and --wav need --headless\n");
    return 2;
  }
  if (!cl.record_path.empty() && !cl.replay_path.empty()) {
    std::fprintf(stderr, "glinter: --record and --replay exclude each other\n");
    return 2;
  }
  return -1;
}

bool LoadScript(const std::string& path, pc::ReplayScript& script) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "glinter: cannot read %s\n", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!pc::ParseReplayScript(text.str(), script, error)) {
    std::fprintf(stderr, "glinter: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

void OnSignal(int) { pc::RequestCloseFromSignal(); }

// Runs the game to its end on the installed machine; returns the status.
int RunGame(pc::Machine& machine) {
  try {
    const int status = GlinterMain();
    machine.Trace("exit " + std::to_string(status));
    return status;
  } catch (const pc::ProgramEnd& end) {
    if (end.by_script_end) return 0;
    if (!end.by_user) return end.status;
  }
  // The window was closed or a signal came: leave as the menu's Quit does.
  try {
    GlinterShutdownAfterClose();
  } catch (const pc::ProgramEnd&) {
  }
  machine.Trace("exit 0");
  return 0;
}

int RunHeadless(const CommandLine& cl) {
  pc::ReplayScript script;
  if (!LoadScript(cl.replay_path, script)) return 2;
  FILE* trace_file = nullptr;
  if (!cl.trace_path.empty()) {
    trace_file = std::fopen(cl.trace_path.c_str(), "w");
    if (!trace_file) {
      std::fprintf(stderr, "glinter: cannot write %s\n", cl.trace_path.c_str());
      return 2;
    }
  }
  pc::MachineConfig config;
  config.display_present = script.display;
  config.mouse_installed = script.mouse;
  config.fm_card = script.fm && !cl.no_fm;
  config.start_epoch_seconds = script.start_epoch_seconds;
  config.start_ns_since_local_midnight = script.start_ns_since_midnight;
  config.stdout_redirected = true;

  pc::HeadlessBackend backend(script);
  pc::Machine machine(config, &backend);
  backend.Attach(&machine);
  for (const auto& shot : cl.snapshots) backend.AddSnapshot(shot);
  pc::TraceFileWriter trace(trace_file);
  if (trace_file) machine.SetTraceSink(&trace);
  pc::SoundRecorder sound;
  machine.SetAudioSink(&sound);
  pc::InstallMachine(&machine);

  const int status = RunGame(machine);
  backend.FinishSnapshots();
  int result = status;
  if (!cl.wav_path.empty() &&
      !pc::RenderWavFile(cl.wav_path, sound.events(), machine.NowNs())) {
    std::fprintf(stderr, "glinter: cannot write %s\n", cl.wav_path.c_str());
    result = 2;
  }
  for (const auto& failed : backend.failed_snapshots()) {
    std::fprintf(stderr, "glinter: cannot write %s\n", failed.c_str());
    result = 2;
  }
  pc::InstallMachine(nullptr);
  if (trace_file && std::fclose(trace_file) != 0) result = 2;
  return result;
}

int RunWindow(const CommandLine& cl) {
  pc::ReplayScript script;
  pc::WindowOptions options;
  if (!cl.replay_path.empty()) {
    if (!LoadScript(cl.replay_path, script)) return 2;
    options.replay = &script;
  }
  // ---- the window's own settings: config file, then options over it.
  pc::window::HostOverrides host = cl.host;
  if (cl.integer_scale) host.scale = pc::window::ScaleMode::kInteger;
  host.fullscreen = host.fullscreen || cl.fullscreen;
  options.host = pc::window::ResolveHostSettings(host, options.config_path);
  options.verbose = host.verbose;
  options.icon = pc::window::PadIconArt{
      {BlueOn.bytes, RedOn.bytes, YellowOn.bytes, GreenOn.bytes},
      {BlueOn.size, RedOn.size, YellowOn.size, GreenOn.size},
      Palette1};
  if (cl.no_fm) {
    std::fprintf(stderr,
                 "glinter: --no-fm: no FM card answers, so the options "
                 "screen's FM button does nothing; start without --no-fm "
                 "for the FM voice\n");
  }
  // ----
  options.record_path = cl.record_path;
  options.fm_card = !cl.no_fm && (options.replay ? script.fm : true);
  std::unique_ptr<pc::HostBackend> backend = pc::CreateWindowBackend(options);
  pc::Machine machine(backend->Config(), backend.get());
  backend->Attach(&machine);
  machine.SetAudioSink(backend->Audio());
  pc::InstallMachine(&machine);
  const int status = RunGame(machine);
  backend->Finish();
  pc::InstallMachine(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  const int early = ParseCommandLine(argc, argv, cl);
  if (early >= 0) return early;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  return cl.headless ? RunHeadless(cl) : RunWindow(cl);
}
