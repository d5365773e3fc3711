// The machine a replay script asks for. A script's header (start, fm,
// mouse, display) fixes the emulated PC; this is the one place that turns
// it into a MachineConfig, for the headless replay, the replay in the
// window and in the browser, the tests and the fuzzers alike.
#pragma once

#include "machine/headless/replay_script.h"
#include "machine/machine.h"

namespace pc {

// The configuration `script` describes: its start date and time (at machine
// time 0), whether an FM card answers, whether a mouse driver is installed
// and a VGA display is present. Standard output counts as redirected, as it
// is in every replay. A caller that knows more (--no-fm, a window that
// would not open) changes the copy it gets.
MachineConfig MachineConfigFromScript(const ReplayScript& script);

}  // namespace pc
