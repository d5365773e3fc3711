// Pause on focus loss: while the window is in the background the
// machine's clock stands still, so the game finds no tick gone by.
#include <gtest/gtest.h>
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "machine/core/machine.h"
#include "machine/window/window_backend.h"
#include "support/window_test_support.h"

namespace {

using window_testing::XvfbServer;

void PushFocusEvent(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = which;
  SDL_PushEvent(&event);
}

struct FocusCase {
  bool pause_on_focus_loss;
  bool clock_stands_still;
};

TEST(FocusPause, MachineClockStopsOnlyWhenAskedFor) {
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  constexpr int64_t kAwayMs = 700;
  for (const FocusCase c : {FocusCase{true, true}, FocusCase{false, false}}) {
    pc::WindowOptions options;
    options.desktop.pause_on_focus_loss = c.pause_on_focus_loss;
    options.verbose = true;
    const auto backend = window_testing::OpenWindowBackend(x, options);
    ASSERT_TRUE(backend->Config().display_present) << x.display();
    pc::Machine machine(backend->Config(), backend.get());

    // The machine's time moves at its waits: wait for a tick edge first,
    // so that it starts level with the host's.
    const int32_t start_tick = machine.BiosTickCount();
    while (machine.BiosTickCount() == start_tick) {
    }
    const int32_t ticks_before = machine.BiosTickCount();
    const int64_t machine_before = machine.NowNs();
    const auto wall_before = std::chrono::steady_clock::now();
    std::thread comes_back([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(kAwayMs));
      PushFocusEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    PushFocusEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The first Idle takes the focus event in and pauses there.
    const auto first_idle = std::chrono::steady_clock::now();
    // The game polls the tick count on (its waits take in the window's
    // events, and the input they bring).
    while (std::chrono::steady_clock::now() - wall_before <
           std::chrono::milliseconds(kAwayMs + 100)) {
      machine.BiosTickCount();
    }
    comes_back.join();
    // The checks compare the machine's clock with the host's over the same
    // span, so that a loaded host does not break them: the focus comes back
    // at least kAwayMs after the test began, and the pause began when the
    // first Idle took the focus event in (kEventMs allows for that).
    constexpr int64_t kEventMs = 100;
    const auto ms_since = [&](std::chrono::steady_clock::time_point t) {
      return std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now() - t)
          .count();
    };
    const int64_t host_ms = ms_since(wall_before);
    const int64_t paused_at_least_ms =
        kAwayMs - (host_ms - ms_since(first_idle)) - kEventMs;
    const int64_t machine_ms = (machine.NowNs() - machine_before) / 1000000;
    const int32_t ticks = machine.BiosTickCount() - ticks_before;
    if (c.clock_stands_still) {
      // Only the time before the focus went and after it came back, and
      // the host's late wake-up at the first tick edge, which the
      // machine's time trailed and caught up later (one tick at most).
      constexpr int64_t kWakeUpMs = 55;
      EXPECT_LE(machine_ms, host_ms - paused_at_least_ms + kWakeUpMs);
      EXPECT_LE(ticks, static_cast<int32_t>(
                           (host_ms - paused_at_least_ms + kWakeUpMs) / 54) + 1);
    } else {
      EXPECT_GE(machine_ms, kAwayMs);
      EXPECT_GE(ticks, static_cast<int32_t>(kAwayMs / 55));
    }
    backend->Finish();
  }
}

}  // namespace
