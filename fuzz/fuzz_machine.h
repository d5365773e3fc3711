// A headless machine for the fuzzers: installed once, reused for every
// input.
#pragma once

#include "machine/core/machine.h"
#include "machine/headless/headless_backend.h"
#include "machine/replay/session_config.h"

namespace fuzzing {

inline pc::Machine& FuzzMachine() {
  static pc::ReplayScript script = [] {
    pc::ReplayScript s;
    s.end_ns = INT64_MAX / 2;
    return s;
  }();
  static pc::HeadlessBackend backend(script);
  static pc::Machine machine(pc::MachineConfigFromScript(script), &backend);
  static bool installed = [] {
    pc::InstallMachine(&machine);
    return true;
  }();
  (void)installed;
  return machine;
}

}  // namespace fuzzing
