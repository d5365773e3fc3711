/*
 * Plays a replay script through the game on a machine of its own, then finishes the outputs:
 * snapshots, WAV and trace, in that order. The trace and sound sinks are attached before the game
 * starts, so they miss nothing of it. Each output is still attempted after another has failed.
 */
#include "cli/headless_run.h"

#include <cerrno>
#include <cstdio>

#include "cli/output_files.h"
#include "cli/trace_output.h"
#include "machine/core/audio/sound_events.h"
#include "machine/core/machine.h"
#include "machine/headless/headless_backend.h"
#include "machine/replay/session_config.h"
#include "program/run_game.h"

namespace cli {

int RunHeadlessReplay(const pc::ReplayScript& script,
                      const HeadlessOutputs& outputs, bool no_fm) {
  TraceOutput trace;
  if (!trace.Open(outputs.trace_path, false)) return kExitRefused;
  pc::MachineConfig config = pc::MachineConfigFromScript(script);
  // The option can only take the card away; it never adds one the script rules out.
  config.fm_card = config.fm_card && !no_fm;

  pc::HeadlessBackend backend(script);
  pc::Machine machine(config, &backend);
  for (const auto& shot : outputs.snapshots) backend.AddSnapshot(shot);
  trace.Attach(machine);
  // The sound is kept only for the WAV.
  pc::SoundRecorder sound;
  if (!outputs.wav_path.empty()) machine.SetAudioSink(&sound);
  pc::InstallMachine(&machine);

  const int status = program::RunGame(machine);
  backend.FinishSnapshots();
  // A failed output replaces the game's own status, even one that is not 0.
  int result = status;
  if (!outputs.wav_path.empty()) {
    // Cleared so that an error left over from the run is not reported as the WAV's.
    errno = 0;
    if (!pc::RenderWavFile(outputs.wav_path, sound.events(), machine.NowNs())) {
      ReportOutputFailure(outputs.wav_path, errno);
      result = kExitOutputFailed;
    }
  }
  for (const pc::FailedWrite& failed : backend.failed_snapshots()) {
    ReportOutputFailure(failed.path, failed.error);
    result = kExitOutputFailed;
  }
  if (!trace.Close(machine)) result = kExitOutputFailed;
  // The machine is a local object, so the installed pointer must be gone before it is destroyed.
  pc::InstallMachine(nullptr);
  return result;
}

int RunHeadless(const CommandLine& cl, const pc::ReplayScript& script) {
  return RunHeadlessReplay(script, {cl.trace_path, cl.wav_path, cl.snapshots},
                           cl.no_fm);
}

}  // namespace cli
