// Helpers of the window tests: the built program run in a real window on a
// private Xvfb server (xvfb_display.h), found by its title, waited for
// without a fixed sleep, and the window backend opened in the test's own
// process.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "machine/window/window_backend.h"
#include "support/test_machine.h"
#include "window/xvfb_display.h"

namespace window_testing {

// The environment of a run of the program on `x` (none: no display named),
// plus `extra` ("NAME=value" sets, a bare "NAME" removes). The window's
// settings file stays in `folder`, never the user's; under the sanitizers
// the X and GL libraries' own leaks at exit are not ours.
std::vector<std::string> RunEnv(const testing_support::TempFolder& folder,
                                const XvfbServer* x,
                                std::vector<std::string> extra);

// A whole file's text; empty when it cannot be read.
std::string ReadText(const std::string& path);

// Looks at `condition` every `step_ms` until it holds or `timeout_ms` pass;
// returns whether it held. The timeout only bounds a failing test.
template <typename Condition>
bool WaitFor(Condition condition, int timeout_ms, int step_ms = 50) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(step_ms));
  }
  return condition();
}

// The visible window titled "Glinter..." of process `pid` on `x`, looked
// for every `step_ms` for up to 20 s; empty when none showed.
std::string FindWindow(const XvfbServer& x, pid_t pid, int step_ms = 50);

// Opens the window backend in this process on the display of `x` (set as
// DISPLAY, with SDL's dummy audio). A freshly started Xvfb on a loaded
// machine may not take a client at once: the open is tried a few times.
// The result's Config().display_present says whether a window opened.
std::unique_ptr<pc::WindowBackend> OpenWindowBackend(
    const XvfbServer& x, const pc::WindowOptions& options);

}  // namespace window_testing
