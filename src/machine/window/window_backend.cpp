// The window backend: wires the window, its presenter, the host input, the
// window's keys, the sound and the real-time clock to the machine.
//
// Everything here runs on the game's own thread. The game is a set of busy
// loops; the machine calls CollectInput at every poll, Idle when a poll
// repeats itself, WaitUntil for the short waits of the FM code, and
// Present whenever the picture may have changed. A replay in the window
// runs on the same timeline as headless, fed by the shared ReplayFeed and
// paced by the real-time clock.
#include "machine/window/window_backend.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "machine/program.h"
#include "machine/replay_feed.h"
#include "machine/session_config.h"
#include "machine/window/host_input.h"
#include "machine/window/host_noise.h"
#include "machine/window/host_window.h"
#include "machine/window/realtime_clock.h"
#include "machine/window/window_audio.h"
#include "machine/window/window_keys.h"
#include "machine/window/window_presenter.h"

namespace pc {
namespace {

// CollectInput runs at every poll of a busy loop; asking the window
// system for events costs far more than the poll, so do it at most this
// often there (Idle and WaitUntil pump at once).
constexpr int64_t kPumpIntervalNs = 500 * 1000;

constexpr const char* kLingerTitle = "Glinter - press a key or click to close";

class WindowBackend final : public HostBackend {
 public:
  explicit WindowBackend(const WindowOptions& options);
  ~WindowBackend() override;

  void Connect(InputSink* sink, const ScreenView& screen) override;
  int64_t NowNs() override { return clock_.NowNs(); }
  void Idle(int64_t deadline_ns) override;
  void WaitUntil(int64_t t_ns) override;
  void CollectInput() override;
  bool HostClosing() override;
  void Present(const ScreenView& screen) override;

  MachineConfig Config() const override { return config_; }
  AudioSink* Audio() override { return audio_.Sink(); }
  bool BeginLinger() override;
  bool LingerOver() const override { return input_.key_or_press(); }
  void Finish() override;
  int64_t last_present_ns() const override {
    return presenter_.last_present_ns();
  }
  bool OutputsWritten() const override { return outputs_written_; }

 private:
  bool OpenWindow();
  void CloseWindow();
  void OpenAudio();
  bool has_window() const { return window_.get() != nullptr; }

  void PumpEvents();
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  // The pointer's window point in the driver's units.
  void MapPoint(int window_x, int window_y, int& x, int& y) const;
  void PauseUntilFocused();
  // Shows the latest screen; see WindowPresenter::Present.
  void ShowScreen(bool hold_back_text);

  void FeedScript();
  void EndIfScriptOver(int64_t requested_ns);
  // Sleeps until `t_ns`, taking in window events; returns early when
  // `stop_on_input` and input arrived, and on SIGINT/SIGTERM.
  void SleepUntil(int64_t t_ns, bool stop_on_input);

  WindowOptions options_;
  // Host settings as they are now: the windowed size and place (kept
  // while fullscreen), the volume and mute.
  window::HostSettings host_;
  window::RealtimeClock clock_;
  MachineConfig config_;
  InputSink* sink_ = nullptr;
  ScreenView screen_;  // the machine's screen, once connected
  bool finished_ = false;
  bool audio_deferred_ = false;  // the device opens after the first picture
  bool outputs_written_ = true;
  int64_t last_pump_ns_ = INT64_MIN / 2;

  window::HostWindow window_{host_};
  window::WindowPresenter presenter_{clock_, host_.scale};
  window::HostInput input_{clock_};
  window::WindowAudio audio_;
  window::WindowKeys keys_{window_, presenter_, audio_, host_};
  std::optional<ReplayFeed> replay_;
};

WindowBackend::WindowBackend(const WindowOptions& options)
    : options_(options), host_(options.host) {
  window::QuietSdlLog(options_.verbose);
  if (options_.replay) {
    replay_.emplace(*options_.replay);
    config_ = MachineConfigFromScript(*options_.replay);
  } else {
    int64_t epoch = 0;
    int64_t since_midnight = 0;
    window::LocalClockNow(epoch, since_midnight);
    config_ = MachineConfigForLiveStart(epoch, since_midnight);
  }
  config_.fm_card = options_.fm_card;
  config_.stdout_redirected = !isatty(1);
  const bool want_window = !replay_ || replay_->script().display;
  config_.display_present = want_window && OpenWindow();
  if (want_window && !config_.display_present) window::ReportNoWindow();
  if (!options_.record_path.empty()) {
    input_.StartRecording(config_.start_epoch_seconds, config_.fm_card,
                          config_.display_present);
  }
  // Without a display the program only reports that and ends. Opening
  // the device can take a good part of a second (the sound server, or
  // every output tried in turn); it waits until the first picture is on
  // screen, and the engine takes the sound events meanwhile.
  if (config_.display_present) {
    audio_.Prepare();
    audio_deferred_ = true;
  }
}

WindowBackend::~WindowBackend() {
  audio_.Close();
  CloseWindow();
}

void WindowBackend::Connect(InputSink* sink, const ScreenView& screen) {
  sink_ = sink;
  input_.Connect(sink);
  // The window shows black already: the first picture drawn is the
  // program's first change.
  screen_ = screen;
  presenter_.Offer(screen_);
}

// ------------------------------------------------------- window, sound

bool WindowBackend::OpenWindow() {
  window::MutedStderr quiet(options_.verbose);
  if (!window_.Open(options_.icon)) return false;
  if (!presenter_.Open(window_.get())) {
    window_.Close();
    return false;
  }
  window_.HidePointerAndTextInput();
  presenter_.ClearToBlack();
  return true;
}

void WindowBackend::CloseWindow() {
  presenter_.Close();
  window_.Close();
}

void WindowBackend::OpenAudio() {
  std::string error;
  const bool sound = audio_.Open([this] { return NowNs(); },
                                 host_.audio_device, options_.verbose, error);
  window::ReportAudioOpen(sound, error);
  audio_.SetLevel(host_.volume, host_.mute);
}

// ------------------------------------------------------------- picture

void WindowBackend::Present(const ScreenView& screen) {
  screen_ = screen;
  ShowScreen(true);
}

void WindowBackend::ShowScreen(bool hold_back_text) {
  if (!sink_) return;
  presenter_.Present(screen_, hold_back_text);
  if (audio_deferred_ && presenter_.last_present_ns() >= 0) {
    audio_deferred_ = false;
    OpenAudio();
  }
}

// -------------------------------------------------------------- events

void WindowBackend::MapPoint(int window_x, int window_y, int& x,
                             int& y) const {
  presenter_.WindowPointToDriverUnits(window_x, window_y, screen_.mode, x, y);
}

void WindowBackend::HandleKey(const SDL_KeyboardEvent& key) {
  // The window's own keys never reach the game; they work in replays too.
  if (keys_.Handle(key, screen_, NowNs())) return;
  if (!replay_) input_.Key(key);
}

void WindowBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (!replay_) input_.ReleaseHeldButtons();
      if (host_.pause_on_focus_loss && !input_.close_queued()) {
        PauseUntilFocused();
      }
      break;
    case SDL_WINDOWEVENT_MOVED:
      window_.NoteGeometry();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window_.NoteGeometry();
      presenter_.Invalidate();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      presenter_.Invalidate();
      break;
    default:
      break;
  }
}

void WindowBackend::HandleEvent(const SDL_Event& event) {
  int x = 0;
  int y = 0;
  switch (event.type) {
    case SDL_QUIT:
      input_.Close();
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_RENDER_TARGETS_RESET:
      presenter_.Invalidate();
      break;
    case SDL_RENDER_DEVICE_RESET:
      presenter_.RecreateTextures();
      break;
    case SDL_MOUSEMOTION:
      if (replay_ || !presenter_.is_open()) break;
      MapPoint(event.motion.x, event.motion.y, x, y);
      input_.NoteMouseAt(x, y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (replay_ || !presenter_.is_open()) break;
      MapPoint(event.button.x, event.button.y, x, y);
      input_.Button(event.button.button, event.type == SDL_MOUSEBUTTONDOWN,
                    x, y);
      break;
    case SDL_KEYDOWN:
      input_.FlushPendingMove();
      HandleKey(event.key);
      break;
    default:
      break;
  }
}

void WindowBackend::PumpEvents() {
  if (!has_window()) return;
  last_pump_ns_ = NowNs();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  input_.FlushPendingMove();
  window_.ExpireNotice(last_pump_ns_);
  if (presenter_.need_present()) ShowScreen(true);
}

// The machine stops while the window is in the background: its clock
// stands still (the clock leaves the pause out) and the sound holds, so
// the game finds everything as it left it. Only a close ends the pause
// early.
void WindowBackend::PauseUntilFocused() {
  const int64_t paused_at = clock_.HostNs();
  audio_.Hold(true);
  window_.ShowPaused();
  for (;;) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) break;
    if (event.type == SDL_QUIT) {
      clock_.EndPause(paused_at);
      audio_.Hold(false);
      HandleEvent(event);
      return;
    }
    if (event.type != SDL_WINDOWEVENT) continue;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) break;
    if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) HandleEvent(event);
    if (presenter_.need_present()) ShowScreen(true);
  }
  clock_.EndPause(paused_at);
  audio_.Hold(false);
  window_.EndPause();
}

// --------------------------------------------------------- input, time

void WindowBackend::FeedScript() {
  if (replay_ && sink_ && replay_->FeedDue(NowNs(), *sink_)) {
    input_.NoteArrived();
  }
}

void WindowBackend::EndIfScriptOver(int64_t requested_ns) {
  if (!replay_ || requested_ns <= replay_->end_ns() ||
      NowNs() < replay_->end_ns()) {
    return;
  }
  if (sink_) sink_->NoteScriptEnd();
  throw ProgramEnd{0, false, true};
}

void WindowBackend::CollectInput() {
  FeedScript();
  if (has_window() && NowNs() - last_pump_ns_ >= kPumpIntervalNs) PumpEvents();
}

bool WindowBackend::HostClosing() {
  if (has_window() && NowNs() - last_pump_ns_ >= kPumpIntervalNs) PumpEvents();
  return input_.close_queued();
}

void WindowBackend::SleepUntil(int64_t t_ns, bool stop_on_input) {
  // A signal ends any wait: the program ends at its next poll.
  const auto stop = [&] {
    return CloseSignalled() || (stop_on_input && input_.arrived());
  };
  window::RealtimeClock::EventWait wait_events;
  if (has_window()) {
    wait_events = [this](int ms) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, ms)) {
        HandleEvent(event);
        PumpEvents();
      }
    };
  }
  clock_.SleepUntil(t_ns, stop, wait_events);
}

void WindowBackend::Idle(int64_t deadline_ns) {
  // The program waits: whatever text was held back shows now.
  if (presenter_.need_present()) ShowScreen(false);
  input_.ClearArrived();
  FeedScript();
  // SDL_WaitEventTimeout looks at the queue first; only a short idle
  // needs a pump of its own.
  if (deadline_ns - NowNs() < window::RealtimeClock::kEventWaitFloorNs) {
    PumpEvents();
  }
  if (!input_.arrived()) {
    int64_t until = deadline_ns;
    if (replay_) {
      until = std::min({until, replay_->next_event_ns(), replay_->end_ns()});
    }
    SleepUntil(until, true);
    FeedScript();
  }
  EndIfScriptOver(deadline_ns);
}

void WindowBackend::WaitUntil(int64_t t_ns) {
  int64_t until = t_ns;
  if (replay_) until = std::min(until, replay_->end_ns());
  SleepUntil(until, false);
  FeedScript();
  EndIfScriptOver(t_ns);
}

// ------------------------------------------------------------- the end

bool WindowBackend::BeginLinger() {
  if (!has_window() || replay_) return false;
  window_.SetTitle(kLingerTitle);
  input_.ClearKeyOrPress();
  return true;
}

void WindowBackend::Finish() {
  if (finished_) return;
  finished_ = true;
  audio_.Close();
  // Replays leave the config file alone.
  if (!replay_) {
    window_.RememberSettings(options_.config_path, keys_.sound_changed());
  }
  if (!input_.WriteRecording(options_.record_path,
                             sink_ && sink_->CloseRequested(), NowNs())) {
    outputs_written_ = false;
  }
  CloseWindow();
}

}  // namespace

std::unique_ptr<HostBackend> CreateWindowBackend(const WindowOptions& options) {
  return std::make_unique<WindowBackend>(options);
}

}  // namespace pc
