// The host entry point: reads the command line, builds the machine with
// the chosen backend, and runs the game on it.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "cli/command_line.h"
#include "cli/headless_run.h"
#include "cli/output_check.h"
#include "cli/script_file.h"
#include "cli/standard_streams.h"
#include "cli/trace_output.h"
#include "gfx/tiles.h"
#include "machine/core/machine.h"
#include "machine/replay/replay_script.h"
#include "machine/window/desktop_options.h"
#include "machine/window/final_text_linger.h"
#include "machine/window/window_backend.h"
#include "program/run_game.h"

namespace {

void OnSignal(int) { pc::RequestCloseFromSignal(); }

// SIGINT, SIGTERM, SIGHUP (the terminal closed) and SIGQUIT end the game
// as the menu's Quit does, with the settings saved. SIGPIPE is ignored: a
// pipe whose reader went away fails its writes instead, and the program
// says which output it lost and ends with a status that tells.
void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    sigaction(signal, &action, nullptr);
  }
  std::signal(SIGPIPE, SIG_IGN);
}

int RunWindow(const cli::CommandLine& cl, const pc::ReplayScript* script) {
  pc::WindowOptions options;
  options.replay = script;
  // ---- the window's own settings: config file, then options over it.
  pc::window::DesktopOverrides desktop = cl.desktop;
  if (cl.integer_scale) desktop.scale = pc::window::ScaleMode::kInteger;
  desktop.fullscreen = desktop.fullscreen || cl.fullscreen;
  options.desktop =
      pc::window::ResolveDesktopSettings(desktop, options.config_path);
  options.verbose = desktop.verbose;
  options.icon =
      pc::PadIconArt{{BlueOn.bytes, RedOn.bytes, YellowOn.bytes, GreenOn.bytes},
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
  options.fm_card = !cl.no_fm && (script ? script->fm : true);
  cli::TraceOutput trace;
  if (!trace.Open(cl.trace_path, true)) return cli::kExitRefused;
  std::unique_ptr<pc::WindowBackend> backend = pc::CreateWindowBackend(options);
  pc::Machine machine(backend->Config(), backend.get());
  machine.SetAudioSink(backend->Audio());
  trace.Attach(machine);
  pc::InstallMachine(&machine);
  const int status = program::RunGame(machine);
  // The trace is the program's: what the window does after it is not.
  const bool traced = trace.Close(machine);
  pc::window::ReportFinalText(machine, backend->Config().display_present);
  pc::window::LingerOnFinalText(machine, *backend);
  backend->Finish();
  pc::InstallMachine(nullptr);
  if (!backend->OutputsWritten() || !traced) return cli::kExitOutputFailed;
  return status;
}

// The window's settings file this run would use.
std::string WindowSettingsPath(const cli::CommandLine& cl) {
  return cl.desktop.config_path.empty() ? pc::window::DefaultDesktopConfigPath()
                                        : cl.desktop.config_path;
}

int Run(int argc, char** argv) {
  cli::CommandLine cl;
  std::string message;
  const int early = cli::ParseCommandLine(argc, argv, cl, message);
  if (early >= 0) {
    std::fputs(message.c_str(), early == 0 ? stdout : stderr);
    return early;
  }
  // Everything is checked before anything runs.
  pc::ReplayScript script;
  std::string error;
  if ((!cl.replay_path.empty() &&
       !cli::LoadReplayScriptFile(cl.replay_path, script, error)) ||
      !cli::CheckOutputFiles(cl, WindowSettingsPath(cl), error)) {
    std::fprintf(stderr, "glinter: %s\n", error.c_str());
    return cli::kExitRefused;
  }
  if (cl.headless) return cli::RunHeadless(cl, script);
  return RunWindow(cl, cl.replay_path.empty() ? nullptr : &script);
}

}  // namespace

int main(int argc, char** argv) {
  cli::OpenMissingStandardStreams();
  InstallSignalHandlers();
  return cli::FinishStandardStreams(Run(argc, argv));
}
