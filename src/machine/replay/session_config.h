// The machine a session runs on. A replay script's header (start, fm,
// mouse, display) fixes the emulated PC; this is the one place that turns
// it into a MachineConfig, for the headless replay, the replay in the
// window and in the browser, the tests and the fuzzers alike. A live
// session starts its machine at the local date and time instead, the same
// way in the window and in the browser.
#pragma once

#include "machine/core/machine.h"
#include "machine/replay/replay_script.h"

namespace pc {

// The configuration `script` describes: its start date and time (at machine
// time 0), whether an FM card answers, whether a mouse driver is installed
// and a VGA display is present. Standard output counts as redirected, as it
// is in every replay. A caller that knows more (--no-fm, a window that
// would not open) changes the copy it gets.
MachineConfig MachineConfigFromScript(const ReplayScript& script);

// A live session's machine, started at the local date and time now in
// whole seconds (`epoch_seconds` as if local time were UTC, and
// `seconds_since_midnight`), so that a recording's start line gives the
// same clocks when it is replayed: a mouse, a display, an FM card;
// standard output counts as redirected. The caller says otherwise where
// it knows better.
MachineConfig MachineConfigForLiveStart(int64_t epoch_seconds,
                                        int64_t seconds_since_midnight);

}  // namespace pc
