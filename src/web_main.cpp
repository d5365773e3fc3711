// The browser entry point. The page (web/page.js) fetches what the run
// needs into the in-memory file system, then calls main with one of:
//
//   --folder DIR --start EPOCH SECONDS_SINCE_MIDNIGHT [--no-fm]
//       live play: the game runs in DIR (the files kept in browser
//       storage); the start is the local date and time in whole seconds
//   --folder DIR --replay FILE --name NAME --trace FILE
//       replay FILE on the virtual clock, as fast as it goes, writing the
//       trace; messages name the script NAME (the path the user gave)
//
// Either way the end is reported to the page with the exit status.
#include <emscripten.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cli/headless_run.h"
#include "cli/script_file.h"
#include "machine/core/machine.h"
#include "machine/host_files/quoted_name.h"
#include "machine/replay/replay_script.h"
#include "machine/web/live_trace.h"
#include "machine/web/page_bridge.h"
#include "machine/web/web_backend.h"
#include "program/game_pad_targets.h"
#include "program/run_game.h"

namespace {

// Live play as the page's calls below see it (one program runs in a
// page): the backend while the game runs, the trace's progress, and the
// session as a script once the game has ended.
struct LivePlay {
  std::unique_ptr<pc::web::WebBackend> backend;
  pc::web::LiveTrace trace;
  std::string recording;
};
LivePlay g_live;

struct PageArguments {
  std::string folder;
  std::string replay_path;
  std::string replay_name;
  std::string trace_path;
  int64_t start_epoch = 0;
  int64_t seconds_since_midnight = 0;
  bool no_fm = false;
};

bool ParseArguments(int argc, char** argv, PageArguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string number;
    if (arg == "--folder") {
      if (!value(args.folder)) return false;
    } else if (arg == "--replay") {
      if (!value(args.replay_path)) return false;
    } else if (arg == "--name") {
      if (!value(args.replay_name)) return false;
    } else if (arg == "--trace") {
      if (!value(args.trace_path)) return false;
    } else if (arg == "--start") {
      if (i + 2 >= argc) return false;
      args.start_epoch = std::strtoll(argv[++i], nullptr, 10);
      args.seconds_since_midnight = std::strtoll(argv[++i], nullptr, 10);
    } else if (arg == "--no-fm") {
      args.no_fm = true;
    } else {
      return false;
    }
  }
  return !args.folder.empty();
}

// The same run as `glinter --headless --replay FILE --trace FILE`.
int RunReplay(const PageArguments& args) {
  pc::ReplayScript script;
  std::string error;
  if (!cli::ReadReplayScriptFile(args.replay_path, script, error)) {
    std::fprintf(stderr, "glinter: %s: %s\n",
                 pc::QuotedName(args.replay_name).c_str(), error.c_str());
    return cli::kExitRefused;
  }
  cli::HeadlessOutputs outputs;
  outputs.trace_path = args.trace_path;
  return cli::RunHeadlessReplay(script, outputs, args.no_fm);
}

int RunLive(const PageArguments& args) {
  g_live.backend = std::make_unique<pc::web::WebBackend>(
      args.start_epoch, args.seconds_since_midnight, !args.no_fm,
      GamePadTargets());
  pc::web::WebBackend& backend = *g_live.backend;
  int status;
  {
    pc::Machine machine(backend.Config(), &backend);
    machine.SetAudioSink(backend.Audio());
    machine.SetTraceSink(&g_live.trace);
    pc::InstallMachine(&machine);
    status = program::RunGame(machine);
    backend.PresentLatest();
    pc::InstallMachine(nullptr);
  }
  g_live.recording = backend.RecordingText();
  g_live.backend.reset();
  return status;
}

}  // namespace

// Called by the page.
extern "C" {

// The page's audio callback: `frames` mono samples at 48 kHz into `out`
// (silence before live play starts or after it ends).
EMSCRIPTEN_KEEPALIVE void glinter_render_audio(int16_t* out, int frames) {
  if (g_live.backend) {
    g_live.backend->RenderAudio(out, frames);
  } else {
    std::memset(out, 0, sizeof(int16_t) * static_cast<size_t>(frames));
  }
}

// The fixed delay from a sound event to its sample, in milliseconds.
EMSCRIPTEN_KEEPALIVE double glinter_audio_latency_ms() {
  return g_live.backend
             ? static_cast<double>(g_live.backend->audio_latency_ns()) / 1e6
             : 0.0;
}

// For the page's tests: the machine time in ms that the live engine's
// output sample `sample` (counted from its first render) plays, or -1.
EMSCRIPTEN_KEEPALIVE double glinter_audio_sample_ms(double sample) {
  return g_live.backend
             ? g_live.backend->AudioSampleMs(static_cast<int64_t>(sample))
             : -1.0;
}

// Machine time now, in milliseconds (live play), or -1.
EMSCRIPTEN_KEEPALIVE double glinter_machine_ms() {
  return g_live.backend ? static_cast<double>(g_live.backend->NowNs()) / 1e6
                        : -1.0;
}

// The live session so far as a replay script (kept after the game ends).
EMSCRIPTEN_KEEPALIVE const char* glinter_recording() {
  if (g_live.backend) g_live.recording = g_live.backend->RecordingText();
  return g_live.recording.c_str();
}

// Live play's progress: the number of trace events so far, of those that
// changed something, the latest one, its machine time in milliseconds, and
// the latest lines of the trace.
EMSCRIPTEN_KEEPALIVE double glinter_trace_count() {
  return static_cast<double>(g_live.trace.count());
}
EMSCRIPTEN_KEEPALIVE double glinter_trace_changes() {
  return static_cast<double>(g_live.trace.changes());
}
EMSCRIPTEN_KEEPALIVE const char* glinter_trace_last() {
  return g_live.trace.last().c_str();
}
EMSCRIPTEN_KEEPALIVE double glinter_trace_last_ms() {
  return static_cast<double>(g_live.trace.last_ns()) / 1e6;
}
EMSCRIPTEN_KEEPALIVE const char* glinter_trace_tail() {
  static std::string tail;
  tail = g_live.trace.Tail();
  return tail.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  PageArguments args;
  if (!ParseArguments(argc, argv, args)) {
    std::fprintf(stderr, "glinter: the page gave arguments it should not\n");
    pc::web::ReportProgramEnd(cli::kExitRefused, "");
    return cli::kExitRefused;
  }
  if (::chdir(args.folder.c_str()) != 0) {
    std::fprintf(stderr, "glinter: cannot enter %s\n",
                 pc::QuotedName(args.folder).c_str());
    pc::web::ReportProgramEnd(cli::kExitRefused, "");
    return cli::kExitRefused;
  }
  const bool replay = !args.replay_path.empty();
  const int status = replay ? RunReplay(args) : RunLive(args);
  pc::web::ReportProgramEnd(status, replay ? args.trace_path.c_str() : "");
  return status;
}
