#include "host/headless_run.h"

#include <cerrno>
#include <cstdio>

#include "host/output_files.h"
#include "program/run_game.h"
#include "machine/audio/sound_events.h"
#include "machine/headless/headless_backend.h"
#include "machine/machine.h"
#include "machine/session_config.h"

namespace host {

int RunHeadless(const CommandLine& cl, const pc::ReplayScript& script) {
  FILE* trace_file = nullptr;
  if (!cl.trace_path.empty()) {
    trace_file = std::fopen(cl.trace_path.c_str(), "w");
    if (!trace_file) {
      // Checked before, so only a change under our feet lands here.
      ReportOutputFailure(cl.trace_path, errno);
      return kExitRefused;
    }
  }
  pc::MachineConfig config = pc::MachineConfigFromScript(script);
  config.fm_card = config.fm_card && !cl.no_fm;

  pc::HeadlessBackend backend(script);
  pc::Machine machine(config, &backend);
  for (const auto& shot : cl.snapshots) backend.AddSnapshot(shot);
  pc::TraceFileWriter trace(trace_file);
  if (trace_file) machine.SetTraceSink(&trace);
  pc::SoundRecorder sound;
  machine.SetAudioSink(&sound);
  pc::InstallMachine(&machine);

  const int status = RunGame(machine);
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
  machine.SetTraceSink(nullptr);
  pc::InstallMachine(nullptr);
  if (trace_file) {
    if (const int error = trace.Close(); error != 0) {
      ReportOutputFailure(cl.trace_path, error);
      result = kExitOutputFailed;
    }
  }
  return result;
}

}  // namespace host
