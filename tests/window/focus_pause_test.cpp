// Pause on focus loss: while the window is in the background the
// machine's clock stands still, so the game finds no tick gone by.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "machine/core/machine.h"
#include "machine/pacing/machine_timeline.h"
#include "machine/window/window_backend.h"
#include "support/window_test_support.h"

namespace {

using window_testing::WaitFor;
using window_testing::XvfbServer;

constexpr int64_t kMsNs = 1000000;

void PushFocusEvent(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = which;
  SDL_PushEvent(&event);
}

int64_t HostNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TEST(FocusPause, MachineClockStopsOnlyWhenAskedFor) {
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  // How long the player is away.
  constexpr int64_t kAwayNs = 700 * kMsNs;
  for (const bool pause : {true, false}) {
    SCOPED_TRACE(pause ? "paused on focus loss" : "runs on without focus");
    pc::WindowOptions options;
    options.desktop.pause_on_focus_loss = pause;
    options.verbose = true;
    const auto backend = window_testing::OpenWindowBackend(x, options);
    ASSERT_TRUE(backend->Config().display_present) << x.display();
    pc::Machine machine(backend->Config(), backend.get());

    // The game polls the tick count; its waits take in the window's events.
    std::atomic<int64_t> machine_ns{machine.NowNs()};
    std::atomic<bool> back{false};
    const auto poll = [&] {
      machine.BiosTickCount();
      machine_ns = machine.NowNs();
    };
    const int32_t start_tick = machine.BiosTickCount();
    while (machine.BiosTickCount() == start_tick) {
    }
    const int64_t machine_before = machine.NowNs();
    const int64_t host_before = HostNs();

    // What the player's side saw: the machine's time while the window
    // said it was paused, and how long (host time) it saw the pause at
    // least last.
    int64_t machine_as_paused = -1;
    int64_t machine_as_back = -2;
    int64_t seen_paused_ns = 0;
    bool machine_went_on = false;
    std::thread player([&] {
      if (pause) {
        // The window says so in its title once the machine has stopped.
        const bool shown = !x.Shell(
                                 "timeout 90 xdotool search --sync "
                                 "--name '^Glinter - paused'")
                                .empty();
        const int64_t seen_at = HostNs();
        machine_as_paused = shown ? machine_ns.load() : -1;
        // The player stays away a while (the scenario, not a wait for
        // the program).
        std::this_thread::sleep_for(std::chrono::nanoseconds(kAwayNs));
        machine_as_back = machine_ns.load();
        seen_paused_ns = HostNs() - seen_at;
      } else {
        // Without the pause the machine goes on with the focus away.
        machine_went_on = WaitFor(
            [&] { return machine_ns.load() - machine_before >= kAwayNs; });
      }
      back = true;
      PushFocusEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    PushFocusEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    while (!back) poll();
    player.join();
    poll();
    const int64_t machine_ns_gone = machine.NowNs() - machine_before;
    const int64_t host_ns_gone = HostNs() - host_before;

    if (pause) {
      // The machine stood still while the window showed it paused...
      EXPECT_EQ(machine_as_paused, machine_as_back);
      // ...and took none of the pause in afterwards: its time moved at
      // most by the host time outside the pause, plus the lag it may have
      // had at the start (the timeline lets it trail real time by at
      // most kMaxLagNs before holding its clock back).
      EXPECT_LE(machine_ns_gone, host_ns_gone - seen_paused_ns +
                                     pc::pacing::MachineTimeline::kMaxLagNs);
    } else {
      EXPECT_TRUE(machine_went_on) << "the machine stood still";
    }
    backend->Finish();
  }
}

}  // namespace
