/*
 * Plays a replay script through the game on a headless machine and returns an exit code. The
 * trace, snapshots and sound recorder are connected before the game runs, and their output is
 * finished afterwards, while the machine still exists. A failed output replaces the game's status
 * but does not stop the remaining outputs.
 */
#include "host/headless_run.h"

#include <cerrno>
#include <cstdio>

#include "host/output_files.h"
#include "host/trace_output.h"
#include "program/run_game.h"
#include "machine/audio/sound_events.h"
#include "machine/headless/headless_backend.h"
#include "machine/machine.h"
#include "machine/session_config.h"

namespace host {

int RunHeadless(const CommandLine& cl, const pc::ReplayScript& script) {
  TraceOutput trace;
  if (!trace.Open(cl.trace_path, false)) return kExitRefused;
  pc::MachineConfig config = pc::MachineConfigFromScript(script);
  // The option can only remove the card; a script without one stays without.
  config.fm_card = config.fm_card && !cl.no_fm;

  pc::HeadlessBackend backend(script);
  pc::Machine machine(config, &backend);
  for (const auto& shot : cl.snapshots) backend.AddSnapshot(shot);
  trace.Attach(machine);
  pc::SoundRecorder sound;
  machine.SetAudioSink(&sound);
  pc::InstallMachine(&machine);

  const int status = program::RunGame(machine);
  backend.FinishSnapshots();
  int result = status;
  if (!cl.wav_path.empty()) {
    errno = 0;
    if (!pc::RenderWavFile(cl.wav_path, sound.events(), machine.NowNs())) {
      ReportOutputFailure(cl.wav_path, errno);
      result = kExitOutputFailed;
    }
  }
  for (const pc::FailedWrite& failed : backend.failed_snapshots()) {
    ReportOutputFailure(failed.path, failed.error);
    result = kExitOutputFailed;
  }
  if (!trace.Close(machine)) result = kExitOutputFailed;
  // The machine is a local, so its pointer is withdrawn before it is destroyed.
  pc::InstallMachine(nullptr);
  return result;
}

}  // namespace host
