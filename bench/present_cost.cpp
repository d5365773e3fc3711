// The cost of showing a picture in a real window (on a private 1920x1080
// Xvfb server; the renderer SDL picks, or SDL_RENDER_DRIVER's):
//   - start-up: from making the window backend to the first text on
//     screen, and the pieces of a start-up on SDL's own choice of renderer
//     (video, window, renderer, first present, audio device);
//   - CPU per present (all threads of the process) at 960x720 windowed and
//     fullscreen at 1920x1080, for pictures that change whole (a palette
//     step), in a band of rows (a pad lighting) and for text.
// Prints one line per figure for people, each starting with "present_cost:",
// and the figures for scripts/bench.sh, each named "present_cost.<...>".
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "figures.h"
#include "machine/core/console.h"
#include "machine/core/machine.h"
#include "machine/window/realtime_clock.h"
#include "machine/window/window_backend.h"
#include "machine/window/window_presenter.h"
#include "window/xvfb_display.h"

namespace {

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 +
         static_cast<double>(t.tv_nsec) / 1e6;
}

double WallMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The kinds of picture change measured, and the outputs they are measured
// at, as the figures name them.
constexpr const char* kChanges[] = {"whole_picture", "rows_60", "text_cell"};
constexpr const char* kOutputs[] = {"960x720", "fullscreen_1920x1080"};

// Figure `key` (change.output) of the CPU per present: min, median, max.
void PrintStats(const char* label, const std::string& key,
                std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::printf(
      "present_cost: %s: min %.2f ms, median %.2f ms, max %.2f ms "
      "(%zu presents)\n",
      label, values.front(), values[values.size() / 2], values.back(),
      values.size());
  bench::Figure("present_cost." + key + ".min", values.front(), "ms");
  bench::Figure("present_cost." + key + ".median", values[values.size() / 2],
                "ms");
  bench::Figure("present_cost." + key + ".max", values.back(), "ms");
}

// Every figure of the presents at `output` as unavailable.
void PresentsUnavailable(const std::string& output) {
  for (const char* change : kChanges) {
    for (const char* stat : {".min", ".median", ".max"}) {
      bench::Unavailable(
          std::string("present_cost.") + change + "." + output + stat, "ms");
    }
  }
}

constexpr const char* kStartUpPieces[] = {"video_init", "window", "renderer",
                                          "first_present", "audio_device"};

// Start-up as the game does it, to the first text presented.
void MeasureStartUp() {
  const double start = WallMs();
  pc::WindowOptions options;
  std::unique_ptr<pc::WindowBackend> backend = pc::CreateWindowBackend(options);
  pc::Machine machine(backend->Config(), backend.get());
  machine.SetAudioSink(backend->Audio());
  pc::InstallMachine(&machine);
  if (!machine.config().display_present) {
    std::printf("present_cost: the window could not be opened\n");
    std::exit(1);
  }
  pc::ConsoleWrite("Checking for VGA....");
  const double returned = WallMs();
  // The backend's clock starts as it is made, so the machine time of the
  // first present is the time from start-up to the first text on screen
  // (less the moment before the clock started, counted here too).
  const double clock_started =
      WallMs() - static_cast<double>(machine.NowNs()) / 1e6;
  if (backend->last_present_ns() < 0) {
    std::printf("present_cost: the first text was not presented\n");
    bench::Unavailable("present_cost.startup_to_first_text", "ms");
  } else {
    const double first_text =
        clock_started - start +
        static_cast<double>(backend->last_present_ns()) / 1e6;
    std::printf("present_cost: start-up to first text: %.1f ms\n", first_text);
    bench::Figure("present_cost.startup_to_first_text", first_text, "ms");
  }
  std::printf(
      "present_cost: start-up to the first write done (the audio "
      "device opened after the first text): %.1f ms\n",
      returned - start);
  bench::Figure("present_cost.startup_to_first_write", returned - start, "ms");
  backend->Finish();
  pc::InstallMachine(nullptr);
}

// The pieces of a start-up on the renderer SDL picks by itself (GL where
// there is any), one after another as the backend does them.
void MeasureStartUpPieces() {
  double t = WallMs();
  // Piece `key` of kStartUpPieces, `what` for people.
  auto piece = [&t](const char* key, const char* what) {
    const double now = WallMs();
    std::printf("present_cost: start-up piece on SDL's own pick, %s: %.1f ms\n",
                what, now - t);
    bench::Figure(std::string("present_cost.startup_piece.") + key, now - t,
                  "ms");
    t = now;
  };
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  piece("video_init", "video init");
  SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 960, 720, 0);
  piece("window", "window");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  piece("renderer", info.name ? info.name : "renderer");
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  piece("first_present", "first present");
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 256;
  want.callback = [](void*, Uint8* s, int n) {
    std::memset(s, 0, static_cast<size_t>(n));
  };
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  piece("audio_device", "audio device");
  if (device) SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// CPU of one present each for `count` pictures that `change` makes.
std::vector<double> PresentCosts(pc::window::WindowPresenter& presenter,
                                 pc::ScreenView& view, int count,
                                 const std::function<void(int)>& change) {
  // Host times a second apart: every offer is due.
  static int64_t host_ns = 0;
  std::vector<double> costs;
  for (int i = 0; i < count; ++i) {
    change(i);
    const double cpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    presenter.Offer(view);
    host_ns += 1000000000;
    presenter.PresentIfDue(host_ns);
    costs.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu);
  }
  return costs;
}

// `output` names the size in the figures, `size_label` for people.
void MeasurePresents(const char* output, const char* size_label,
                     bool fullscreen) {
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Window* window =
      SDL_CreateWindow("present_cost", 0, 0, 960, 720,
                       fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  pc::window::RealtimeClock clock;
  pc::window::WindowPresenter presenter(clock, pc::window::ScaleMode::kSharp);
  if (!window || !presenter.Open(window)) {
    std::printf("present_cost: no renderer at %s\n", size_label);
    PresentsUnavailable(output);
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(SDL_GetRenderer(window), &info);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(window), &w, &h);
  std::printf("present_cost: renderer %s, output %dx%d\n", info.name, w, h);
  SDL_PumpEvents();

  std::vector<uint8_t> frame(pc::kFrameBytes);
  std::vector<uint8_t> dac(pc::kDacBytes);
  std::vector<pc::TextCell> cells(pc::kTextRows * pc::kTextColumns);
  for (int i = 0; i < pc::kFrameBytes; ++i)
    frame[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 251);
  pc::ScreenView view;
  view.mode = pc::kModeVga;
  view.frame = frame.data();
  view.dac = dac.data();
  view.mouse_visible = true;
  view.mouse = {0, 300, 100};

  char label[128];
  constexpr int kPresents = 200;
  // A palette step: every pixel changes.
  std::vector<double> costs =
      PresentCosts(presenter, view, kPresents, [&](int i) {
        for (size_t k = 0; k < dac.size(); ++k)
          dac[k] = static_cast<uint8_t>((k + static_cast<size_t>(i)) % 64);
        view.generation = static_cast<uint64_t>(i + 1);
      });
  std::snprintf(label, sizeof label, "graphics, whole picture, %s", size_label);
  PrintStats(label, std::string(kChanges[0]) + "." + output, costs);
  // A pad lighting: a band of 60 rows.
  costs = PresentCosts(presenter, view, kPresents, [&](int i) {
    std::memset(frame.data() + 100 * pc::kScreenWidth, i % 2 ? 40 : 80,
                60 * pc::kScreenWidth);
  });
  std::snprintf(label, sizeof label, "graphics, 60 rows, %s", size_label);
  PrintStats(label, std::string(kChanges[1]) + "." + output, costs);
  // Text: one more character a present, as the loading dots come.
  view.mode = pc::kModeText;
  view.cells = cells.data();
  view.mouse_visible = false;
  costs = PresentCosts(presenter, view, kPresents, [&](int i) {
    cells[static_cast<size_t>(i % 2000)] = {static_cast<uint8_t>('.'), 0x07};
    view.cursor_column = (i + 1) % pc::kTextColumns;
    view.cursor_row = ((i + 1) / pc::kTextColumns) % pc::kTextRows;
  });
  std::snprintf(label, sizeof label, "text, one cell, %s", size_label);
  PrintStats(label, std::string(kChanges[2]) + "." + output, costs);
  presenter.Close();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

int main() {
  // Its own server, of the fullscreen size measured.
  window_testing::XvfbServer xvfb("1920x1080");
  if (!xvfb.ok()) {
    std::printf("present_cost: no Xvfb: nothing measured\n");
    bench::Unavailable("present_cost.startup_to_first_text", "ms");
    bench::Unavailable("present_cost.startup_to_first_write", "ms");
    for (const char* piece : kStartUpPieces) {
      bench::Unavailable(std::string("present_cost.startup_piece.") + piece,
                         "ms");
    }
    for (const char* output : kOutputs) PresentsUnavailable(output);
    return 0;
  }
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");  // a Wayland session's display goes first
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  MeasureStartUp();
  MeasureStartUpPieces();
  MeasurePresents(kOutputs[0], "960x720", false);
  MeasurePresents(kOutputs[1], "fullscreen 1920x1080", true);
  return 0;
}
