/*
 * Builds the MachineConfig a session starts from, either by copying a parsed script's header
 * fields or from fixed settings around a given local time; both ways mark standard output as
 * redirected and keep no state between calls.
 */
#include "machine/replay/session_config.h"

namespace pc {

MachineConfig MachineConfigFromScript(const ReplayScript& script) {
  MachineConfig config;
  config.display_present = script.display;
  config.mouse_installed = script.mouse;
  config.fm_card = script.fm;
  config.start_epoch_seconds = script.start_epoch_seconds;
  config.start_ns_since_local_midnight = script.start_ns_since_midnight;
  config.stdout_redirected = true;
  return config;
}

MachineConfig MachineConfigForLiveStart(int64_t epoch_seconds,
                                        int64_t seconds_since_midnight) {
  MachineConfig config;
  config.start_epoch_seconds = epoch_seconds;
  // Midnight gives 0, and 3600 seconds give 3,600,000,000,000 ns.
  config.start_ns_since_local_midnight = seconds_since_midnight * kNsPerSecond;
  config.mouse_installed = true;
  config.display_present = true;
  config.fm_card = true;
  config.stdout_redirected = true;
  return config;
}

}  // namespace pc
