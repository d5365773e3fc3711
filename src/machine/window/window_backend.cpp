// The window backend: wires the window, its presenter, the host input, the
// window's keys, the sound and the real-time clock to the machine.
//
// Everything here runs on the game's own thread. The game is a set of busy
// loops; the machine calls CollectInput at every poll, Idle when a poll
// repeats itself, WaitUntil for the short waits of the FM code, and
// Present whenever the picture may have changed.
//
// Time is the machine's own (machine_timeline.h): it moves only at Idle and
// WaitUntil, to exactly the moment the headless backend would move it to,
// after sleeping until real time has come that far. The player's input is
// stamped as it arrives, always after the machine's present time, so the
// program takes it in at its next wait; a replay feeds its script instead.
// Either way the program sees what the headless run sees, and a recording
// replays headless to the very same run. While recording, the window's
// close and an ending signal are such input too, stamped as they come: the
// program ends at the poll that takes the close in, as its replay does.
// Pictures are drawn while the
// program waits (or between its polls), at most once a display refresh,
// and never move the machine's time.
#include "machine/window/window_backend.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "machine/core/program_end.h"
#include "machine/pacing/machine_timeline.h"
#include "machine/replay/replay_feed.h"
#include "machine/replay/session_config.h"
#include "machine/window/desktop_window.h"
#include "machine/window/display_loss.h"
#include "machine/window/realtime_clock.h"
#include "machine/window/sdl_noise.h"
#include "machine/window/signal_wakeup.h"
#include "machine/window/window_audio.h"
#include "machine/window/window_gamepads.h"
#include "machine/window/window_input.h"
#include "machine/window/window_keys.h"
#include "machine/window/window_presenter.h"

namespace pc {
namespace {

// CollectInput runs at every poll of a busy loop; asking the window
// system for events costs far more than the poll, so do it at most this
// often (in host time) there. The waits take events as they come.
constexpr int64_t kPumpIntervalNs = 500 * 1000;
// A wait sleeps until its moment, the next window event (a signal sends
// one: signal_wakeup.h) or the end of a title notice, but no longer than
// this, so that the game idles without waking the process for nothing.
constexpr int64_t kLongestSleepNs = 1000 * 1000000;

// While a gamepad moves the arrow, the waits wake this often (host time)
// to move it on: about a display refresh.
constexpr int64_t kArrowStepNs = 8 * 1000000;

constexpr const char* kLingerTitle = "Glinter - press a key or click to close";

// What the gamepads become goes where the mouse's and the keyboard's go.
class PadToWindowInput final : public GamepadInput::Output {
 public:
  explicit PadToWindowInput(window::WindowInput& input) : input_(input) {}
  void Move(int x, int y) override { input_.PadMove(x, y); }
  void LeftButton(bool down) override { input_.PadLeftButton(down); }
  void Key(int scan, int character) override { input_.PadKey(scan, character); }

 private:
  window::WindowInput& input_;
};

// The file of extra gamepad layouts beside the settings file.
std::string MappingsBeside(const std::string& config_path) {
  const size_t slash = config_path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return config_path.substr(0, slash + 1) + "gamecontrollerdb.txt";
}

class SdlWindowBackend final : public WindowBackend {
 public:
  explicit SdlWindowBackend(const WindowOptions& options);
  ~SdlWindowBackend() override;

  void Connect(InputSink* sink, const ScreenView& screen) override;
  int64_t NowNs() override { return timeline_.now_ns(); }
  void Idle(int64_t deadline_ns) override;
  void WaitUntil(int64_t t_ns) override;
  void CollectInput() override;
  bool HostClosing() override;
  bool SignalEndsAtOnce() override { return !input_.recording(); }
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
  // Opens the window and its renderer; false with `error` saying why.
  bool OpenWindow(window::NoWindow& failure);
  void CloseWindow();
  void OpenAudio();
  bool has_window() const { return window_.get() != nullptr; }

  void PumpEvents();
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  // Draws the latest picture when it is due; the sound device opens once
  // the first picture is up (opening it can take a while).
  void PresentDue();
  // The pointer's window point in the driver's units.
  void MapPoint(int window_x, int window_y, int& x, int& y) const;
  void PauseUntilFocused();
  // Moves the arrow on as a gamepad holds it, for the host time since the
  // last step.
  void StepPadArrow();

  // Pumps the window's events when none were taken for kPumpIntervalNs.
  void PumpIfDue();
  // Hands the replay's events due by now to the machine.
  void FeedScript();
  // Sleeps until the paced clock reaches `target()` (asked again after
  // every window event, since input can bring it nearer), taking in the
  // window's events and drawing what is due meanwhile. A signal ends it
  // early (false), queued as a close.
  template <typename Target>
  bool PaceTo(const Target& target);
  // Waits for window events (or sleeps, without a window) up to `ns` of
  // host time.
  void WaitForEvents(int64_t ns);
  // Moves machine time to `t_ns` as the headless backend does: past the
  // replay's end, the run ends there instead.
  void AdvanceTo(int64_t t_ns);

  WindowOptions options_;
  // Host settings as they are now: the windowed size and place (kept
  // while fullscreen), the volume and mute.
  window::DesktopSettings desktop_;
  window::RealtimeClock clock_;
  pacing::MachineTimeline timeline_{clock_};
  MachineConfig config_;
  InputSink* sink_ = nullptr;
  ScreenView screen_;  // the machine's screen, once connected
  bool finished_ = false;
  bool audio_deferred_ = false;  // the device opens after the first picture
  bool outputs_written_ = true;
  bool display_lost_ = false;  // and said so
  int64_t last_pump_host_ns_ = INT64_MIN / 2;

  window::DesktopWindow window_{desktop_};
  window::WindowPresenter presenter_{clock_, desktop_.scale};
  window::WindowInput input_{[this] { return timeline_.StampForInput(); }};
  window::WindowAudio audio_;
  window::WindowKeys keys_{window_, presenter_, audio_, desktop_};
  window::WindowGamepads gamepads_{
      window::PadBindingsWith(desktop_.bindings.buttons)};
  PadToWindowInput pad_output_{input_};
  int64_t pad_stepped_host_ns_ = 0;
  std::optional<ReplayFeed> replay_;
  std::optional<window::SignalWakeup> signal_wakeup_;
};

SdlWindowBackend::SdlWindowBackend(const WindowOptions& options)
    : options_(options), desktop_(options.desktop) {
  input_.SetBindings(desktop_.bindings);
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
  // A replay keeps the headless run's console; a live session from a
  // terminal shows what goes to standard output on the screen, as DOS did.
  if (!replay_) config_.stdout_redirected = !isatty(1);
  const bool want_window = !replay_ || replay_->script().display;
  // The sound engine's tables take tens of milliseconds to build: they are
  // built beside the window's opening (they touch nothing of SDL's), so
  // that neither waits for the other.
  std::thread engine_maker;
  if (want_window) engine_maker = std::thread([this] { audio_.Prepare(); });
  window::NoWindow no_window;
  config_.display_present = want_window && OpenWindow(no_window);
  std::fputs(window_.fit_notice().c_str(), stderr);
  if (engine_maker.joinable()) engine_maker.join();
  if (want_window && !config_.display_present) {
    window::ReportNoWindow(no_window);
  }
  if (!options_.record_path.empty()) {
    input_.StartRecording(config_.start_epoch_seconds, config_.fm_card,
                          config_.display_present);
  }
  // Without a display the program only reports that and ends. Opening
  // the device can take a good part of a second (the sound server, or
  // every output tried in turn); it waits until the first picture is on
  // screen, and the engine takes the sound events meanwhile.
  if (config_.display_present) audio_deferred_ = true;
}

SdlWindowBackend::~SdlWindowBackend() {
  audio_.Close();
  CloseWindow();
}

void SdlWindowBackend::Connect(InputSink* sink, const ScreenView& screen) {
  sink_ = sink;
  input_.Connect(sink);
  timeline_.StartNow();
  // The window shows black already: the first picture drawn is the
  // program's first change.
  screen_ = screen;
  presenter_.Offer(screen_);
}

// ------------------------------------------------------- window, sound

bool SdlWindowBackend::OpenWindow(window::NoWindow& failure) {
  window::MutedStderr quiet(options_.verbose);
  if (!window_.Open(options_.icon, failure)) return false;
  // The presenter tries renderer after renderer: the last one's reason.
  SDL_ClearError();
  if (!presenter_.Open(window_.get())) {
    failure = {false, "no renderer for the window: " + window::SdlFailure()};
    window_.Close();
    return false;
  }
  window_.HidePointerAndTextInput();
  window::WatchForLostDisplay(window_.get());
  presenter_.ClearToBlack();
  // Pads plugged in already arrive as device events at the first pump.
  if (!options_.replay) gamepads_.Open(MappingsBeside(options_.config_path));
  signal_wakeup_.emplace();
  return true;
}

void SdlWindowBackend::CloseWindow() {
  gamepads_.Close();
  signal_wakeup_.reset();
  presenter_.Close();
  window_.Close();
}

void SdlWindowBackend::OpenAudio() {
  std::string error;
  // The sound follows the paced clock, which the machine's time never
  // runs ahead of.
  const bool sound =
      audio_.Open([this] { return clock_.NowNs(); }, desktop_.audio_device,
                  options_.verbose, error);
  window::ReportAudioOpen(sound, error);
  audio_.SetLevel(desktop_.volume, desktop_.mute);
}

// ------------------------------------------------------------- picture

void SdlWindowBackend::Present(const ScreenView& screen) {
  screen_ = screen;
  if (!sink_) return;
  presenter_.Offer(screen_);
  PresentDue();
}

void SdlWindowBackend::PresentDue() {
  if (presenter_.PresentIfDue(clock_.HostNs()) && audio_deferred_) {
    audio_deferred_ = false;
    OpenAudio();
  }
}

// -------------------------------------------------------------- events

void SdlWindowBackend::MapPoint(int window_x, int window_y, int& x,
                                int& y) const {
  presenter_.WindowPointToDriverUnits(window_x, window_y, screen_.mode, x, y);
}

void SdlWindowBackend::HandleKey(const SDL_KeyboardEvent& key) {
  // The window's own keys never reach the game; they work in replays too.
  if (keys_.Handle(key, screen_, clock_.NowNs())) return;
  if (replay_) return;
  if (const int scan = input_.Key(key)) gamepads_.input().KeyboardKey(scan);
}

void SdlWindowBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (!replay_) {
        gamepads_.input().ReleaseAll(pad_output_);
        input_.ReleaseHeldButtons();
      }
      if (desktop_.pause_on_focus_loss && !input_.close_queued()) {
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

void SdlWindowBackend::HandleEvent(const SDL_Event& event) {
  int x = 0;
  int y = 0;
  switch (event.type) {
    case SDL_QUIT:
      if (!display_lost_ && window::DisplayLost(window_.get())) {
        display_lost_ = true;
        window::ReportLostDisplay();
      }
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
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      if (replay_) break;
      // The arrow moved so far first, at the pace it was held; the button
      // means what the program reads now.
      StepPadArrow();
      gamepads_.input().Observe(screen_);
      gamepads_.Handle(event, pad_output_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (replay_ || !presenter_.is_open()) break;
      MapPoint(event.button.x, event.button.y, x, y);
      input_.Button(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, x,
                    y);
      break;
    case SDL_KEYDOWN:
      input_.FlushPendingMove();
      HandleKey(event.key);
      break;
    default:
      break;
  }
}

void SdlWindowBackend::PumpEvents() {
  if (!has_window()) return;
  last_pump_host_ns_ = clock_.HostNs();
  gamepads_.input().Observe(screen_);
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  StepPadArrow();
  input_.FlushPendingMove();
  window_.ExpireNotice(clock_.NowNs());
  PresentDue();
}

void SdlWindowBackend::StepPadArrow() {
  const int64_t now = clock_.HostNs();
  const int64_t elapsed = now - pad_stepped_host_ns_;
  pad_stepped_host_ns_ = now;
  gamepads_.input().Advance(elapsed, pad_output_);
}

void SdlWindowBackend::PumpIfDue() {
  if (has_window() && clock_.HostNs() - last_pump_host_ns_ >= kPumpIntervalNs) {
    PumpEvents();
  }
}

// The machine stops while the window is in the background: its clock
// stands still (the clock leaves the pause out) and the sound holds, so
// the game finds everything as it left it. Only a close ends the pause
// early.
void SdlWindowBackend::PauseUntilFocused() {
  const int64_t paused_at = clock_.HostNs();
  audio_.Hold(true);
  window_.ShowPaused();
  for (;;) {
    SDL_Event event;
    if (CloseSignalled() || !SDL_WaitEvent(&event) || CloseSignalled()) break;
    if (event.type == SDL_QUIT) {
      clock_.EndPause(paused_at);
      audio_.Hold(false);
      HandleEvent(event);
      return;
    }
    if (event.type != SDL_WINDOWEVENT) continue;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) break;
    if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) HandleEvent(event);
    PresentDue();
  }
  clock_.EndPause(paused_at);
  audio_.Hold(false);
  window_.EndPause();
}

// --------------------------------------------------------- input, time

void SdlWindowBackend::FeedScript() {
  if (replay_ && sink_) replay_->FeedDue(NowNs(), *sink_);
}

void SdlWindowBackend::AdvanceTo(int64_t t_ns) {
  if (replay_ && t_ns > replay_->end_ns()) {
    timeline_.AdvanceTo(replay_->end_ns());
    if (sink_) sink_->NoteScriptEnd();
    throw ProgramEnd{0, false, true};
  }
  timeline_.AdvanceTo(t_ns);
}

void SdlWindowBackend::CollectInput() {
  FeedScript();
  PumpIfDue();
}

bool SdlWindowBackend::HostClosing() {
  PumpIfDue();
  // A recorded session ends only where its replay can: at the poll that
  // takes the close in (a signal's too, queued by PaceTo), never halfway
  // through work that takes in no input.
  return input_.close_queued() && !input_.recording();
}

void SdlWindowBackend::WaitForEvents(int64_t ns) {
  if (!has_window()) {
    window::SleepNs(ns);
    return;
  }
  // SDL waits in whole milliseconds: the rest is slept.
  const int ms = static_cast<int>(ns / 1000000);
  SDL_Event event;
  if (ms > 0 ? SDL_WaitEventTimeout(&event, ms) : SDL_PollEvent(&event)) {
    HandleEvent(event);
    PumpEvents();
  } else if (ms == 0) {
    window::SleepNs(ns);
  }
}

template <typename Target>
bool SdlWindowBackend::PaceTo(const Target& target) {
  for (;;) {
    if (CloseSignalled()) {
      // An ending signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT): taken in as the
      // player's close, stamped as any input, so that a recording of the
      // session ends at the very moment it did. The program ends at its next
      // poll.
      input_.Close();
      return false;
    }
    const int64_t remaining = timeline_.PacedNsUntil(target());
    if (remaining <= 0) return true;
    int64_t wait = std::min(remaining, kLongestSleepNs);
    const bool arrow_moving = gamepads_.input().moving_arrow();
    if (arrow_moving) wait = std::min(wait, kArrowStepNs);
    if (has_window()) {
      PresentDue();
      const int64_t due = presenter_.NextPresentDueNs();
      if (due != INT64_MAX) {
        wait = std::min(wait, std::max<int64_t>(due - clock_.HostNs(), 0));
      }
      // A notice in the title goes at its time, input or none: the wait
      // ends then (on the paced clock, which runs with the host's here).
      const int64_t notice_ends = window_.NoticeEndsNs();
      if (notice_ends != INT64_MAX) {
        wait =
            std::min(wait, std::max<int64_t>(notice_ends - clock_.NowNs(), 0));
      }
    }
    WaitForEvents(wait);
    if (has_window()) window_.ExpireNotice(clock_.NowNs());
    if (arrow_moving) PumpEvents();
  }
}

void SdlWindowBackend::Idle(int64_t deadline_ns) {
  timeline_.LimitLag();
  // The moment the headless backend would jump to: the deadline, the
  // script's next event, or input already stamped (the player's arrives
  // stamped while this waits, and the target comes nearer).
  const auto target = [&] {
    int64_t t = deadline_ns;
    if (replay_) t = std::min(t, replay_->next_event_ns());
    t = std::min(t, std::max(sink_->NextQueuedInputNs(), NowNs()));
    return std::max(t, NowNs());
  };
  const auto paced_target = [&] {
    return replay_ ? std::min(target(), replay_->end_ns()) : target();
  };
  PaceTo(paced_target);
  AdvanceTo(target());
  FeedScript();
}

void SdlWindowBackend::WaitUntil(int64_t t_ns) {
  timeline_.LimitLag();
  const int64_t target = std::max(t_ns, NowNs());
  const int64_t paced = replay_ ? std::min(target, replay_->end_ns()) : target;
  PaceTo([paced] { return paced; });
  AdvanceTo(target);
  FeedScript();
}

// ------------------------------------------------------------- the end

bool SdlWindowBackend::BeginLinger() {
  if (!has_window() || replay_) return false;
  window_.SetTitle(kLingerTitle);
  input_.ClearKeyOrPress();
  return true;
}

void SdlWindowBackend::Finish() {
  if (finished_) return;
  finished_ = true;
  audio_.Close();
  // Replays leave the config file alone.
  if (!replay_) {
    window_.RememberSettings(options_.config_path, keys_.sound_changed());
  }
  if (!input_.WriteRecording(options_.record_path, NowNs())) {
    outputs_written_ = false;
  }
  CloseWindow();
}

}  // namespace

std::unique_ptr<WindowBackend> CreateWindowBackend(
    const WindowOptions& options) {
  return std::make_unique<SdlWindowBackend>(options);
}

}  // namespace pc
