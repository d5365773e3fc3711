// Helpers of the window tests: the built program run in a real window on a
// private Xvfb server (xvfb_display.h), found by its title, followed by
// what it says rather than by the clock, and the window backend opened in
// the test's own process.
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

// How long a window test waits for what the program says before calling
// it a hang. Only a failing test ever waits this long: a pass is decided
// by what the program does, never by how soon.
constexpr int kHangMs = 90000;

// Looks at `condition` every `step_ms` until it holds or `timeout_ms` pass;
// returns whether it held. The timeout only bounds a failing test.
template <typename Condition>
bool WaitFor(Condition condition, int timeout_ms = kHangMs, int step_ms = 20) {
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(step_ms));
  }
  return condition();
}

// The visible window titled "Glinter..." of `program` on `x`, once it
// shows; empty when the program ended without one (or after kHangMs).
std::string FindWindow(const XvfbServer& x, Child& program);

// Opens the window backend in this process on the display of `x` (set as
// DISPLAY, with SDL's dummy audio). The result's Config().display_present
// says whether a window opened.
std::unique_ptr<pc::WindowBackend> OpenWindowBackend(
    const XvfbServer& x, const pc::WindowOptions& options);

}  // namespace window_testing
