// The window backend's bars, measured in a real window (on a private Xvfb
// server when no DISPLAY is set):
//   - CPU while the game waits for a click (mode 13h, cursor shown);
//   - how evenly Delay(1) ends in real time (the machine's time ends it on
//     its tick edge exactly; the host's wake-up paces it);
//   - from a key reaching the program to the changed picture presented;
//   - from start-up to the first text on screen.
// Prints one line per figure for people, and the figures for
// scripts/bench.sh, each named "window_idle.<...>".
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "figures.h"
#include "machine/core/console.h"
#include "machine/core/machine.h"
#include "machine/core/mouse.h"
#include "machine/core/program_end.h"
#include "machine/core/video.h"
#include "machine/window/window_backend.h"
#include "platform/platform.h"
#include "window/xvfb_display.h"

namespace {

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) /
             1e6;
}

struct Stats {
  std::vector<double> values;
  double Mean() const {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
  }
  double Max() const {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
  }
  double Percentile(double p) const {
    if (values.empty()) return 0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<size_t>(p *
                                      static_cast<double>(sorted.size() - 1))];
  }
};

// Every figure, with its unit, in the order they are measured.
constexpr const char* kFigures[][2] = {
    {"window_idle.startup_to_first_text", "ms"},
    {"window_idle.wait_cpu.game_thread", "%core"},
    {"window_idle.wait_cpu.process", "%core"},
    {"window_idle.delay_end.mean", "ms"},
    {"window_idle.delay_end.p95", "ms"},
    {"window_idle.delay_end.max", "ms"},
    {"window_idle.key_to_present.mean", "ms"},
    {"window_idle.key_to_present.max", "ms"},
};

void AllUnavailable() {
  for (const auto& figure : kFigures) bench::Unavailable(figure[0], figure[1]);
}

}  // namespace

int main() {
  std::unique_ptr<window_testing::XvfbServer> xvfb;
  if (!std::getenv("DISPLAY")) {
    xvfb = std::make_unique<window_testing::XvfbServer>();
    if (!xvfb->ok()) {
      std::printf("window_idle: no DISPLAY and no Xvfb: nothing measured\n");
      AllUnavailable();
      return 0;
    }
    setenv("DISPLAY", xvfb->display().c_str(), 1);
  }
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);

  // Start-up: window, renderer and audio device, then the first text.
  const auto start = std::chrono::steady_clock::now();
  pc::WindowOptions options;
  std::unique_ptr<pc::WindowBackend> backend = pc::CreateWindowBackend(options);
  pc::Machine machine(backend->Config(), backend.get());
  machine.SetAudioSink(backend->Audio());
  pc::InstallMachine(&machine);
  if (!machine.config().display_present) {
    std::printf("window_idle: the window could not be opened\n");
    return 1;
  }
  pc::ConsoleWrite("Checking for VGA....");
  const double startup_ms = std::chrono::duration<double, std::milli>(
                                std::chrono::steady_clock::now() - start)
                                .count();
  std::printf(
      "start-up to first text on screen: %.1f ms (window, renderer, "
      "audio device included)\n",
      startup_ms);
  bench::Figure("window_idle.startup_to_first_text", startup_ms, "ms");

  try {
    // CPU while waiting for a click in mode 13h with the cursor shown.
    pc::SetVideoMode(pc::kModeVga);
    for (int i = 0; i < pc::kFrameBytes; ++i) {
      machine.frame()[i] = static_cast<uint8_t>(i % 251);
    }
    pc::MouseReset();
    pc::MouseShowCursor();
    // The machine's time moves while the program waits on the clock: the
    // waits read the tick count, as the game's own do.
    const int64_t settle_until = machine.NowNs() + pc::kNsPerSecond;
    while (machine.NowNs() < settle_until && MButton() != 1) {
      machine.BiosTickCount();
    }
    const double process0 = CpuSeconds(RUSAGE_SELF);
    const double thread0 = CpuSeconds(RUSAGE_THREAD);
    const int64_t wait_from = machine.NowNs();
    const int64_t wait_until = wait_from + 10 * pc::kNsPerSecond;
    while (machine.NowNs() < wait_until && MButton() != 1) {
      machine.BiosTickCount();
    }
    const double wall = static_cast<double>(machine.NowNs() - wait_from) / 1e9;
    const double thread_share =
        100 * (CpuSeconds(RUSAGE_THREAD) - thread0) / wall;
    const double process_share =
        100 * (CpuSeconds(RUSAGE_SELF) - process0) / wall;
    std::printf(
        "CPU while waiting for a click: game thread %.2f%%, whole "
        "process %.2f%% of a core (%.0f s, audio stream running)\n",
        thread_share, process_share, wall);
    bench::Figure("window_idle.wait_cpu.game_thread", thread_share, "%core");
    bench::Figure("window_idle.wait_cpu.process", process_share, "%core");

    // Delay(1) ends on its tick edge in the machine's time, always; in real
    // time each one is as late as the host wakes the game. The real time
    // between two ends, against one tick, shows that.
    Stats delay;
    const double tick_ms =
        1000.0 * static_cast<double>(pc::kPitPeriodsPerTick) / pc::kPitHz;
    Delay(1);
    auto last = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
      Delay(1);
      const auto now = std::chrono::steady_clock::now();
      delay.values.push_back(std::abs(
          std::chrono::duration<double, std::milli>(now - last).count() -
          tick_ms));
      last = now;
    }
    std::printf(
        "Delay end after its tick edge: mean %.3f ms, 95%% %.3f ms, "
        "max %.3f ms (100 delays, real time between two ends against "
        "one tick)\n",
        delay.Mean(), delay.Percentile(0.95), delay.Max());
    bench::Figure("window_idle.delay_end.mean", delay.Mean(), "ms");
    bench::Figure("window_idle.delay_end.p95", delay.Percentile(0.95), "ms");
    bench::Figure("window_idle.delay_end.max", delay.Max(), "ms");

    // Key to picture: xdotool types keys; each one the game takes changes
    // the frame, and the next idle presents it.
    const int kKeys = 30;
    std::string keys = "xdotool key --delay 60";
    for (int i = 0; i < kKeys; ++i) keys += " a";
    keys += " &";
    if (std::system(keys.c_str()) != 0) {
      std::printf("window_idle: xdotool failed\n");
    }
    Stats latency;
    const int64_t give_up = machine.NowNs() + 10 * pc::kNsPerSecond;
    int seen = 0;
    int64_t pending_since = -1;
    while (seen < kKeys && machine.NowNs() < give_up) {
      if (pending_since >= 0 && backend->last_present_ns() >= pending_since) {
        latency.values.push_back(
            static_cast<double>(backend->last_present_ns() - pending_since) /
            1e6);
        pending_since = -1;
      }
      machine.BiosTickCount();  // so that the give-up time comes
      if (GetKey() != 0) {
        ++seen;
        pending_since = machine.NowNs();
        std::memset(machine.frame(), seen % 2 ? 40 : 80, pc::kFrameBytes);
      }
    }
    std::printf(
        "key taken to picture presented: mean %.3f ms, max %.3f ms "
        "(%d keys; one refresh at 60 Hz is 16.7 ms)\n",
        latency.Mean(), latency.Max(), static_cast<int>(latency.values.size()));
    if (latency.values.empty()) {
      std::printf("window_idle: no key reached the program\n");
      bench::Unavailable("window_idle.key_to_present.mean", "ms");
      bench::Unavailable("window_idle.key_to_present.max", "ms");
    } else {
      bench::Figure("window_idle.key_to_present.mean", latency.Mean(), "ms");
      bench::Figure("window_idle.key_to_present.max", latency.Max(), "ms");
    }
  } catch (const pc::ProgramEnd&) {
    std::printf("window_idle: the window was closed\n");
  }
  backend->Finish();
  pc::InstallMachine(nullptr);
  return 0;
}
