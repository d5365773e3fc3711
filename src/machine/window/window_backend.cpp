// The window backend: SDL2 window, renderer and input on the host's
// monotonic clock.
//
// Everything here runs on the game's own thread. The game is a set of busy
// loops; the machine calls CollectInput at every poll, Idle when a poll
// repeats itself, WaitUntil for the short waits of the FM code, and
// Present whenever the picture may have changed.
#include "machine/window/window_backend.h"

#include <SDL.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "machine/dos_files.h"
#include "machine/png/png_writer.h"
#include "machine/program.h"
#include "machine/window/host_noise.h"
#include "machine/window/key_mapping.h"
#include "machine/window/picture_layout.h"
#include "machine/window/screen_composer.h"
#include "machine/window/screenshot_file.h"
#include "machine/window/session_recording.h"
#include "machine/window/window_audio.h"

namespace pc {
namespace {

using window::PictureLayout;
using window::TextScreen;

constexpr int64_t kNsPerMs = 1000000;
// CollectInput runs at every poll of a busy loop; asking the window
// system for events costs far more than the poll, so do it at most this
// often there (Idle and WaitUntil pump at once).
constexpr int64_t kPumpIntervalNs = kNsPerMs / 2;
// SDL waits for events in whole milliseconds and may wake late; end the
// event wait this long before the deadline and sleep the rest finely.
constexpr int64_t kCoarseMarginNs = 3 * kNsPerMs;
// A signal does not wake the event wait (SDL retries it), and a wait for
// input alone has no end; look at the signal flag this often.
constexpr int64_t kSignalWatchMs = 50;
// About one display refresh: the least time between two text presents.
constexpr int64_t kTextPresentIntervalNs = 16 * kNsPerMs;
// The last stretch is spun: a sleep can overshoot by tens of microseconds.
constexpr int64_t kSpinNs = 100 * 1000;
// How long the title shows a screenshot notice.
constexpr int64_t kTitleNoticeNs = 3 * kNsPerSecond;

constexpr const char* kTitle = "Glinter";
constexpr const char* kLingerTitle = "Glinter - press a key or click to close";
constexpr const char* kPausedTitle = "Glinter - paused until the window has focus";
// Each volume key moves the master volume this many percent.
constexpr int kVolumeStep = 10;

// Whole seconds since the Unix epoch of the local date and time now, as if
// local time were UTC, and the seconds since local midnight.
void LocalClockNow(int64_t& epoch_seconds, int64_t& seconds_since_midnight) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  epoch_seconds = static_cast<int64_t>(now) + local.tm_gmtoff;
  seconds_since_midnight =
      local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

void SleepNs(int64_t ns) {
  if (ns <= 0) return;
  timespec ts{static_cast<time_t>(ns / kNsPerSecond),
              static_cast<long>(ns % kNsPerSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &ts, &ts) != 0) {
  }
}

int ButtonBit(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

class WindowBackend final : public HostBackend {
 public:
  explicit WindowBackend(const WindowOptions& options);
  ~WindowBackend() override;

  // Machine time: the host's monotonic clock since the start, less every
  // pause (a paused machine's clock stands still).
  int64_t NowNs() override {
    return HostNs() - paused_ns_.load(std::memory_order_acquire);
  }
  void Idle(int64_t deadline_ns) override;
  void WaitUntil(int64_t t_ns) override;
  void CollectInput() override;
  bool HostClosing() override;
  void Present() override;

  MachineConfig Config() const override { return config_; }
  void Attach(Machine* machine) override;
  AudioSink* Audio() override { return audio_.Sink(); }
  void Finish() override;
  int64_t last_present_ns() const override { return last_present_ns_; }
  bool OutputsWritten() const override { return outputs_written_; }

 private:
  bool OpenWindow();
  void CloseWindow();
  bool CreateTextures();
  void DestroyTextures();

  void PumpEvents();
  void HandleEvent(const SDL_Event& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleButton(const SDL_MouseButtonEvent& button);
  void NoteMouseAt(int window_x, int window_y);
  void FlushPendingMove();
  void QueueHostInput(InputEvent::Kind kind, int a, int b);
  void FeedScript();
  int64_t NextScriptEventNs() const;
  void EndIfScriptOver(int64_t requested_ns);
  // Sleeps until `t_ns` (sleep, then spin the last fraction), taking in
  // window events; returns early when `stop_on_input` and input arrived,
  // and on SIGINT/SIGTERM.
  void SleepUntil(int64_t t_ns, bool stop_on_input);

  int64_t HostNs() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now() - start_)
        .count();
  }
  void SetWindowIcon();
  void NoteWindowGeometry();
  void RememberSettings();
  void ChangeVolume(int step);
  void ToggleMute();
  void PauseUntilFocused();

  // Shows the picture or the text screen if it changed; a text screen
  // within a display refresh of the last present waits when
  // `hold_back_text`.
  void PresentPicture(bool hold_back_text);
  void GatherText(TextScreen& screen) const;
  void Draw(SDL_Texture* source, int source_w, int source_h);
  PictureLayout CurrentLayout() const;
  void ToggleFullscreen();
  void SaveScreenshot();
  void ShowTitleNotice(const std::string& text);
  void LingerOnFinalText();

  WindowOptions options_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  MachineConfig config_;
  Machine* machine_ = nullptr;
  bool finished_ = false;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* graphics_texture_ = nullptr;  // 320x200
  SDL_Texture* text_texture_ = nullptr;      // 640x400
  SDL_Texture* prescaled_ = nullptr;         // whole-multiple step
  int prescaled_w_ = 0;
  int prescaled_h_ = 0;
  bool render_targets_ = false;

  // What is on screen now, to present only on a change.
  bool dirty_ = true;
  bool need_present_ = false;
  bool shown_graphics_ = false;
  bool shown_cursor_ = false;
  MouseState shown_mouse_{};
  uint64_t shown_generation_ = 0;
  std::array<uint8_t, kFrameBytes> shown_frame_{};
  TextScreen shown_text_{};
  std::vector<uint32_t> pixels_;
  int64_t last_present_ns_ = -1;

  // Input.
  int64_t last_pump_ns_ = INT64_MIN / 2;
  bool input_arrived_ = false;
  bool close_queued_ = false;
  bool outputs_written_ = true;
  int queued_x_ = -1;  // the last position handed to the machine
  int queued_y_ = -1;
  bool move_pending_ = false;
  int pending_x_ = 0;
  int pending_y_ = 0;
  int held_buttons_ = 0;
  bool host_key_or_press_ = false;  // since the final text went up

  const char* title_ = kTitle;  // shown again after a notice
  int64_t title_notice_until_ns_ = -1;

  // Host settings as they are now: the windowed size and place (kept
  // while fullscreen), the volume and mute.
  window::HostSettings host_;
  bool sound_changed_ = false;
  // Host time spent paused; read by the audio thread through NowNs.
  std::atomic<int64_t> paused_ns_{0};

  const ReplayScript* replay_ = nullptr;
  size_t next_script_event_ = 0;
  std::optional<window::SessionRecording> recording_;

  window::WindowAudio audio_;
};

WindowBackend::WindowBackend(const WindowOptions& options)
    : options_(options), replay_(options.replay) {
  host_ = options_.host;
  window::QuietSdlLog(options_.verbose);
  // Sleeps here end on time: no timer slack for this thread.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  if (replay_) {
    config_.start_epoch_seconds = replay_->start_epoch_seconds;
    config_.start_ns_since_local_midnight = replay_->start_ns_since_midnight;
    config_.mouse_installed = replay_->mouse;
  } else {
    int64_t epoch = 0;
    int64_t since_midnight = 0;
    LocalClockNow(epoch, since_midnight);
    // Whole seconds only, so that a recording's start line gives the same
    // clocks when it is replayed.
    config_.start_epoch_seconds = epoch;
    config_.start_ns_since_local_midnight = since_midnight * kNsPerSecond;
    config_.mouse_installed = true;
  }
  config_.fm_card = options_.fm_card;
  config_.stdout_redirected = !isatty(1);
  const bool want_window = !replay_ || replay_->display;
  config_.display_present = want_window && OpenWindow();
  if (want_window && !config_.display_present) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland)) {
      // A display is named but would not take the window: say why.
      std::fprintf(stderr,
                   "glinter: no window could be opened on the display (%s); "
                   "check that the desktop session is running, or replay "
                   "without one: glinter --headless --replay FILE\n",
                   *SDL_GetError() ? SDL_GetError() : "no reason given");
    } else {
      std::fprintf(stderr,
                   "glinter: no display to open a window on; start it from a "
                   "desktop session (DISPLAY or WAYLAND_DISPLAY set), or "
                   "replay without one: glinter --headless --replay FILE\n");
    }
  }
  if (!options_.record_path.empty()) {
    recording_.emplace(config_.start_epoch_seconds, config_.fm_card,
                       config_.display_present);
  }
  // Without a display the program only reports that and ends.
  if (config_.display_present) {
    std::string error;
    const bool sound = audio_.Open([this] { return NowNs(); },
                                   host_.audio_device, options_.verbose, error);
    if (!sound) {
      std::fprintf(stderr,
                   "glinter: no audio device (%s); the game plays silent. "
                   "Check the desktop's sound settings, or try "
                   "SDL_AUDIODRIVER=pulseaudio or alsa\n",
                   error.c_str());
    } else if (!error.empty()) {
      std::fprintf(stderr,
                   "glinter: %s; playing on the default one (see the names "
                   "with --verbose)\n",
                   error.c_str());
    }
    audio_.SetLevel(host_.volume, host_.mute);
  }
}

WindowBackend::~WindowBackend() {
  audio_.Close();
  CloseWindow();
}

void WindowBackend::Attach(Machine* machine) {
  machine_ = machine;
  Present();
}

// -------------------------------------------------------------- window

bool WindowBackend::OpenWindow() {
  // main() handles SIGINT and SIGTERM itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A click that focuses the window is a click for the game too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  window::MutedStderr quiet(options_.verbose);
  SDL_ClearError();  // so that a failure below reports its own reason
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // With no display SDL falls back to drivers that show nothing; those
  // count only when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 ||
                 std::strcmp(driver, "dummy") == 0) &&
      !(asked && std::strcmp(asked, driver) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }

  // The largest whole multiple of 320x240 that leaves room on the desktop.
  int scale = 3;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = std::clamp(std::min(usable.w * 85 / 100 / 320,
                                usable.h * 85 / 100 / 240), 1, 4);
  }
  // A remembered size and place come from the config file.
  const int width = host_.window_width > 0 ? host_.window_width : 320 * scale;
  const int height = host_.window_height > 0 ? host_.window_height : 240 * scale;
  // A remembered place counts only while it is on a display still there
  // (a monitor may have gone since): else the window is centred.
  bool place_shown = false;
  for (int d = 0; host_.has_position && d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect bounds;
    const SDL_Point corner{host_.window_x + 32, host_.window_y + 32};
    if (SDL_GetDisplayBounds(d, &bounds) == 0 &&
        SDL_PointInRect(&corner, &bounds)) {
      place_shown = true;
    }
  }
  // SDL takes positions as int; its "centred" mark is an unsigned macro
  // (0x2FFF0000), which fits.
  const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int x = place_shown ? host_.window_x : centred;
  const int y = place_shown ? host_.window_y : centred;
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (host_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, x, y,
                             std::max(width, window::kMinimumWindowWidth),
                             std::max(height, window::kMinimumWindowHeight),
                             flags);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_SetWindowMinimumSize(window_, window::kMinimumWindowWidth,
                           window::kMinimumWindowHeight);
  SetWindowIcon();
  if (!host_.fullscreen) NoteWindowGeometry();
  renderer_ = SDL_CreateRenderer(
      window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_ || !CreateTextures()) {
    CloseWindow();
    return false;
  }
  render_targets_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  // The host pointer is hidden over the window; the game's cursor is ours.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StopTextInput();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  pixels_.resize(window::kTextPixelWidth * window::kTextPixelHeight);
  return true;
}

bool WindowBackend::CreateTextures() {
  graphics_texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                        SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  text_texture_ = SDL_CreateTexture(
      renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
      window::kTextPixelWidth, window::kTextPixelHeight);
  if (!graphics_texture_ || !text_texture_) return false;
  SDL_SetTextureScaleMode(graphics_texture_, SDL_ScaleModeNearest);
  SDL_SetTextureScaleMode(text_texture_, SDL_ScaleModeNearest);
  return true;
}

void WindowBackend::DestroyTextures() {
  for (SDL_Texture** t : {&graphics_texture_, &text_texture_, &prescaled_}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  prescaled_w_ = prescaled_h_ = 0;
}

void WindowBackend::CloseWindow() {
  if (!window_) return;
  DestroyTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ------------------------------------------------------------- present

void WindowBackend::GatherText(TextScreen& screen) const {
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      screen.cells[row][column] = machine_->Cell(row, column);
    }
  }
  screen.cursor_row = machine_->cursor_row();
  screen.cursor_column = machine_->cursor_column();
  screen.mouse_visible = machine_->mouse_cursor_visible();
  screen.mouse = machine_->mouse_state();
}

bool SameText(const TextScreen& a, const TextScreen& b) {
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 &&
         a.cursor_row == b.cursor_row && a.cursor_column == b.cursor_column &&
         a.blink_on == b.blink_on && a.mouse_visible == b.mouse_visible &&
         (!a.mouse_visible ||
          (a.mouse.x / 8 == b.mouse.x / 8 && a.mouse.y / 8 == b.mouse.y / 8));
}

void WindowBackend::Present() { PresentPicture(true); }

void WindowBackend::PresentPicture(bool hold_back_text) {
  if (!renderer_ || !machine_) return;
  need_present_ = false;
  const bool graphics = machine_->video_mode() == 0x13;
  if (graphics) {
    const bool cursor = machine_->mouse_cursor_visible();
    const MouseState mouse = machine_->mouse_state();
    const uint8_t* frame = machine_->frame();
    const bool same =
        !dirty_ && shown_graphics_ && cursor == shown_cursor_ &&
        (!cursor || (mouse.x == shown_mouse_.x && mouse.y == shown_mouse_.y)) &&
        machine_->display_generation() == shown_generation_ &&
        std::memcmp(frame, shown_frame_.data(), kFrameBytes) == 0;
    if (same) return;
    std::memcpy(shown_frame_.data(), frame, kFrameBytes);
    shown_generation_ = machine_->display_generation();
    shown_cursor_ = cursor;
    shown_mouse_ = mouse;
    window::ComposeGraphics(frame, machine_->dac(), cursor, mouse,
                            pixels_.data());
    SDL_UpdateTexture(graphics_texture_, nullptr, pixels_.data(),
                      kScreenWidth * 4);
    shown_graphics_ = true;
    dirty_ = false;
    Draw(graphics_texture_, kScreenWidth, kScreenHeight);
    return;
  }
  TextScreen text;
  GatherText(text);
  // The cursor stays on rather than blinking as on the VGA: every blink
  // would be a present, and a software renderer spends several
  // milliseconds on each, which the start-up click wait cannot afford.
  text.blink_on = true;
  if (!dirty_ && !shown_graphics_ && SameText(text, shown_text_)) return;
  // Text arrives a piece at a time (the loading writes a dot per block),
  // and a software renderer takes tens of milliseconds a present: show it
  // at most once per display refresh. What is held back shows at the next
  // pump or at the latest when the program waits (Idle).
  if (hold_back_text && NowNs() - last_present_ns_ < kTextPresentIntervalNs) {
    need_present_ = true;
    return;
  }
  shown_text_ = text;
  window::ComposeText(text, pixels_.data());
  SDL_UpdateTexture(text_texture_, nullptr, pixels_.data(),
                    window::kTextPixelWidth * 4);
  shown_graphics_ = false;
  dirty_ = false;
  Draw(text_texture_, window::kTextPixelWidth, window::kTextPixelHeight);
}

PictureLayout WindowBackend::CurrentLayout() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const bool graphics = machine_ && machine_->video_mode() == 0x13;
  return window::LayoutPicture(
      w, h, graphics ? kScreenWidth : window::kTextPixelWidth,
      graphics ? kScreenHeight : window::kTextPixelHeight, host_.scale);
}

void WindowBackend::Draw(SDL_Texture* source, int source_w, int source_h) {
  const PictureLayout layout = CurrentLayout();
  SDL_Texture* shown = source;
  const bool prescale = layout.prescale_w != source_w ||
                        layout.prescale_h != source_h;
  if (prescale && render_targets_) {
    // Nearest to the whole multiple, then linear to the window.
    if (!prescaled_ || prescaled_w_ != layout.prescale_w ||
        prescaled_h_ != layout.prescale_h) {
      if (prescaled_) SDL_DestroyTexture(prescaled_);
      prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET,
                                     layout.prescale_w, layout.prescale_h);
      prescaled_w_ = layout.prescale_w;
      prescaled_h_ = layout.prescale_h;
      if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    }
    if (prescaled_ && SDL_SetRenderTarget(renderer_, prescaled_) == 0) {
      SDL_RenderCopy(renderer_, source, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      shown = prescaled_;
    }
  }
  if (shown == source) {
    // Straight from the source: sharp when the scale is whole, smooth
    // otherwise (a renderer without render targets).
    const bool whole = layout.dest.w % source_w == 0 &&
                       layout.dest.h % source_h == 0;
    SDL_SetTextureScaleMode(
        source, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dest{layout.dest.x, layout.dest.y, layout.dest.w,
                      layout.dest.h};
  SDL_RenderCopy(renderer_, shown, nullptr, &dest);
  SDL_RenderPresent(renderer_);
  if (shown == source) SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
  last_present_ns_ = NowNs();
}

// --------------------------------------------------------------- input

void WindowBackend::QueueHostInput(InputEvent::Kind kind, int a, int b) {
  if (!machine_) return;
  // Whole microseconds, as a recording writes them, so that the replay
  // sees each event at the very moment this session did.
  const InputEvent event{kind, NowNs() / 1000 * 1000, a, b};
  machine_->QueueInput(event);
  if (recording_) recording_->Add(event);
  input_arrived_ = true;
}

void WindowBackend::NoteMouseAt(int window_x, int window_y) {
  if (!renderer_) return;
  // Window points to renderer pixels (they differ on high-density screens).
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const int px = static_cast<int>(int64_t{window_x} * ow / std::max(ww, 1));
  const int py = static_cast<int>(int64_t{window_y} * oh / std::max(wh, 1));
  window::WindowPointToDriver(CurrentLayout(), px, py, pending_x_, pending_y_);
  move_pending_ = true;
}

void WindowBackend::FlushPendingMove() {
  if (!move_pending_) return;
  move_pending_ = false;
  if (pending_x_ == queued_x_ && pending_y_ == queued_y_) return;
  queued_x_ = pending_x_;
  queued_y_ = pending_y_;
  QueueHostInput(InputEvent::Kind::kMove, pending_x_, pending_y_);
}

void WindowBackend::HandleButton(const SDL_MouseButtonEvent& button) {
  const int bit = ButtonBit(button.button);
  if (bit == 0 || replay_) return;
  NoteMouseAt(button.x, button.y);
  FlushPendingMove();
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  if (down == ((held_buttons_ & bit) != 0)) return;
  held_buttons_ ^= bit;
  if (down) host_key_or_press_ = true;
  QueueHostInput(down ? InputEvent::Kind::kPress : InputEvent::Kind::kRelease,
                 bit, 0);
}

void WindowBackend::HandleKey(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  const Uint16 mod = key.keysym.mod;
  const bool alt = (mod & KMOD_ALT) != 0;
  // The window's own keys never reach the game.
  if ((alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) ||
      code == SDL_SCANCODE_F11) {
    if (!key.repeat) ToggleFullscreen();
    return;
  }
  if (code == SDL_SCANCODE_F12) {
    if (!key.repeat) SaveScreenshot();
    return;
  }
  // Volume: Alt+Up and Alt+Down (repeating while held), Alt+M mutes;
  // the keyboard's own volume keys when the desktop lets them through.
  if ((alt && code == SDL_SCANCODE_UP) || code == SDL_SCANCODE_VOLUMEUP) {
    ChangeVolume(kVolumeStep);
    return;
  }
  if ((alt && code == SDL_SCANCODE_DOWN) || code == SDL_SCANCODE_VOLUMEDOWN) {
    ChangeVolume(-kVolumeStep);
    return;
  }
  if ((alt && code == SDL_SCANCODE_M) || code == SDL_SCANCODE_MUTE ||
      code == SDL_SCANCODE_AUDIOMUTE) {
    if (!key.repeat) ToggleMute();
    return;
  }
  if (replay_) return;
  host_key_or_press_ = true;
  window::KeyModifiers mods;
  mods.shift = (mod & KMOD_SHIFT) != 0;
  mods.ctrl = (mod & KMOD_CTRL) != 0;
  mods.alt = alt;
  mods.caps_lock = (mod & KMOD_CAPS) != 0;
  mods.num_lock = (mod & KMOD_NUM) != 0;
  // Host key repeat arrives as further presses: the BIOS typematic.
  if (const auto stroke = window::BiosKeystroke(code, mods)) {
    QueueHostInput(InputEvent::Kind::kKey, stroke->scan, stroke->character);
  }
}

void WindowBackend::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (!close_queued_) {
        close_queued_ = true;
        FlushPendingMove();
        QueueHostInput(InputEvent::Kind::kClose, 0, 0);
      }
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A button held when the focus goes would stay down for good.
          if (!replay_) {
            for (int bit : {1, 2, 4}) {
              if (held_buttons_ & bit) {
                held_buttons_ &= ~bit;
                QueueHostInput(InputEvent::Kind::kRelease, bit, 0);
              }
            }
          }
          if (host_.pause_on_focus_loss && !close_queued_) PauseUntilFocused();
          break;
        case SDL_WINDOWEVENT_MOVED:
          NoteWindowGeometry();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          NoteWindowGeometry();
          dirty_ = true;
          need_present_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          dirty_ = true;
          need_present_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      dirty_ = true;
      need_present_ = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      DestroyTextures();
      CreateTextures();
      dirty_ = true;
      need_present_ = true;
      break;
    case SDL_MOUSEMOTION:
      if (!replay_) NoteMouseAt(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(event.button);
      break;
    case SDL_KEYDOWN:
      FlushPendingMove();
      HandleKey(event.key);
      break;
    default:
      break;
  }
}

void WindowBackend::PumpEvents() {
  if (!window_) return;
  last_pump_ns_ = NowNs();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  FlushPendingMove();
  if (title_notice_until_ns_ >= 0 && last_pump_ns_ >= title_notice_until_ns_) {
    title_notice_until_ns_ = -1;
    SDL_SetWindowTitle(window_, title_);
  }
  if (need_present_) Present();
}

void WindowBackend::FeedScript() {
  if (!replay_ || !machine_) return;
  const int64_t now = NowNs();
  while (next_script_event_ < replay_->events.size() &&
         replay_->events[next_script_event_].t_ns <= now) {
    machine_->QueueInput(replay_->events[next_script_event_++]);
    input_arrived_ = true;
  }
}

int64_t WindowBackend::NextScriptEventNs() const {
  if (!replay_ || next_script_event_ >= replay_->events.size()) {
    return INT64_MAX;
  }
  return replay_->events[next_script_event_].t_ns;
}

void WindowBackend::EndIfScriptOver(int64_t requested_ns) {
  if (!replay_ || requested_ns <= replay_->end_ns ||
      NowNs() < replay_->end_ns) {
    return;
  }
  if (machine_) machine_->Trace("end");
  throw ProgramEnd{0, false, true};
}

void WindowBackend::CollectInput() {
  FeedScript();
  if (window_ && NowNs() - last_pump_ns_ >= kPumpIntervalNs) PumpEvents();
}

bool WindowBackend::HostClosing() {
  if (window_ && NowNs() - last_pump_ns_ >= kPumpIntervalNs) PumpEvents();
  return close_queued_;
}

// ---------------------------------------------------------------- time

void WindowBackend::SleepUntil(int64_t t_ns, bool stop_on_input) {
  for (;;) {
    // A signal ends any wait: the program ends at its next poll.
    if (CloseSignalled() || (stop_on_input && input_arrived_)) return;
    const int64_t remaining = t_ns - NowNs();
    if (remaining <= 0) return;
    if (window_ && remaining >= kCoarseMarginNs + kNsPerMs) {
      const int64_t ms = std::min<int64_t>(
          (remaining - kCoarseMarginNs) / kNsPerMs, kSignalWatchMs);
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(ms))) {
        HandleEvent(event);
        PumpEvents();
      }
      continue;
    }
    if (remaining > kSpinNs) {
      // The last few milliseconds: input arriving now waits for the next
      // poll, which is at most that far away.
      SleepNs(std::min(remaining - kSpinNs, kSignalWatchMs * kNsPerMs));
      continue;
    }
    while (NowNs() < t_ns) {
    }
    return;
  }
}

void WindowBackend::Idle(int64_t deadline_ns) {
  // The program waits: whatever text was held back shows now.
  if (need_present_) PresentPicture(false);
  input_arrived_ = false;
  FeedScript();
  // SDL_WaitEventTimeout looks at the queue first; only a short idle
  // needs a pump of its own.
  if (deadline_ns - NowNs() < kCoarseMarginNs + kNsPerMs) PumpEvents();
  if (!input_arrived_) {
    int64_t until = deadline_ns;
    if (replay_) until = std::min({until, NextScriptEventNs(), replay_->end_ns});
    SleepUntil(until, true);
    FeedScript();
  }
  EndIfScriptOver(deadline_ns);
}

void WindowBackend::WaitUntil(int64_t t_ns) {
  int64_t until = t_ns;
  if (replay_) until = std::min(until, replay_->end_ns);
  SleepUntil(until, false);
  FeedScript();
  EndIfScriptOver(t_ns);
}

// ---------------------------------------------------------- window keys

void WindowBackend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  dirty_ = true;
  need_present_ = true;
}

void WindowBackend::SaveScreenshot() {
  if (!machine_) return;
  const std::string name = window::NextScreenshotName(".");
  bool saved = false;
  std::vector<uint8_t> png;
  if (!name.empty()) {
    if (machine_->video_mode() == 0x13) {
      png = EncodeIndexedPng(kScreenWidth, kScreenHeight, machine_->frame(),
                             machine_->dac());
    } else {
      // The text screen as the monitor shows it, without the blinking
      // cursor or the mouse.
      TextScreen text;
      GatherText(text);
      text.blink_on = false;
      text.mouse_visible = false;
      std::vector<uint32_t> argb(window::kTextPixelWidth *
                                 window::kTextPixelHeight);
      window::ComposeText(text, argb.data());
      std::vector<uint8_t> rgb(argb.size() * 3);
      for (size_t i = 0; i < argb.size(); ++i) {
        rgb[3 * i] = static_cast<uint8_t>(argb[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(argb[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(argb[i]);
      }
      png = EncodeRgbPng(window::kTextPixelWidth, window::kTextPixelHeight,
                         rgb.data());
    }
    // Made new, never written over or through whatever has the name.
    saved = !png.empty() &&
            CreateFileAtomically(name.c_str(), png.data(), png.size());
  }
  ShowTitleNotice(saved ? "Glinter - saved " + name + " in " +
                              window::FolderForTitle()
                        : std::string("Glinter - could not save a screenshot in ") +
                              window::FolderForTitle());
}

void WindowBackend::ShowTitleNotice(const std::string& text) {
  SDL_SetWindowTitle(window_, text.c_str());
  title_notice_until_ns_ = NowNs() + kTitleNoticeNs;
}

void WindowBackend::ChangeVolume(int step) {
  host_.volume = std::clamp(host_.volume + step, 0, 100);
  host_.mute = false;
  sound_changed_ = true;
  audio_.SetLevel(host_.volume, host_.mute);
  ShowTitleNotice("Glinter - volume " + std::to_string(host_.volume) + "%");
}

void WindowBackend::ToggleMute() {
  host_.mute = !host_.mute;
  sound_changed_ = true;
  audio_.SetLevel(host_.volume, host_.mute);
  ShowTitleNotice(host_.mute ? std::string("Glinter - sound muted (Alt+M)")
                             : "Glinter - volume " +
                                   std::to_string(host_.volume) + "%");
}

// The machine stops while the window is in the background: its clock
// stands still (NowNs leaves the pause out) and the sound holds, so the
// game finds everything as it left it. Only a close ends the pause early.
void WindowBackend::PauseUntilFocused() {
  const int64_t paused_at = HostNs();
  audio_.Hold(true);
  SDL_SetWindowTitle(window_, kPausedTitle);
  for (;;) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) break;
    if (event.type == SDL_QUIT) {
      paused_ns_.fetch_add(HostNs() - paused_at, std::memory_order_release);
      audio_.Hold(false);
      HandleEvent(event);
      return;
    }
    if (event.type != SDL_WINDOWEVENT) continue;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) break;
    if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) HandleEvent(event);
    if (need_present_) Present();
  }
  paused_ns_.fetch_add(HostNs() - paused_at, std::memory_order_release);
  audio_.Hold(false);
  SDL_SetWindowTitle(window_, title_);
  title_notice_until_ns_ = -1;
}

void WindowBackend::SetWindowIcon() {
  if (!options_.icon) return;
  constexpr int kIconSize = 64;
  std::vector<uint8_t> rgb = window::PaintPadIcon(kIconSize, *options_.icon);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      rgb.data(), kIconSize, kIconSize, 24, kIconSize * 3,
      SDL_PIXELFORMAT_RGB24);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
}

// The windowed size and place, as they are to be remembered: never the
// fullscreen ones.
void WindowBackend::NoteWindowGeometry() {
  if (!window_ || (SDL_GetWindowFlags(window_) &
                   (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
    return;
  }
  SDL_GetWindowSize(window_, &host_.window_width, &host_.window_height);
  SDL_GetWindowPosition(window_, &host_.window_x, &host_.window_y);
  host_.has_position = true;
}

// Writes the window's size, place and fullscreen (and the volume and mute
// when the keys changed them) to the config file, keeping everything else
// in it as the player wrote it. Replays leave the file alone.
void WindowBackend::RememberSettings() {
  if (!window_ || replay_ || options_.config_path.empty()) return;
  // A signal ends the waits without reading the window's events: take in
  // a resize or a move that is still queued, so that it is remembered.
  SDL_PumpEvents();
  NoteWindowGeometry();
  host_.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  window::HostConfigFile file;
  std::string error;
  if (!window::LoadHostConfig(options_.config_path, file, error)) return;
  const std::string before = file.Text();
  file.RememberWindow(host_);
  if (sound_changed_) file.RememberSound(host_);
  if (file.Text() == before) return;
  if (!window::SaveHostConfig(options_.config_path, file)) {
    std::fprintf(stderr,
                 "glinter: cannot write %s; the window's size and place are "
                 "not remembered\n",
                 options_.config_path.c_str());
  }
}

// ------------------------------------------------------------- the end

// A DOS program that ends with a message leaves it on the screen. The
// window keeps a final text screen up until a key, a click or a close, so
// that the message can be read; replays and closed windows end at once.
void WindowBackend::LingerOnFinalText() {
  if (!window_ || !machine_ || replay_ || machine_->close_requested() ||
      machine_->video_mode() != 0x03) {
    return;
  }
  bool any_text = false;
  for (int row = 0; row < kTextRows && !any_text; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const uint8_t c = machine_->Cell(row, column).character;
      if (c != ' ' && c != 0) {
        any_text = true;
        break;
      }
    }
  }
  if (!any_text) return;
  title_ = kLingerTitle;
  SDL_SetWindowTitle(window_, title_);
  title_notice_until_ns_ = -1;
  // Watch the host input itself: a press and its release that arrive
  // together must still end the wait. The machine's polls idle the while
  // and notice a close or a signal.
  host_key_or_press_ = false;
  try {
    while (!host_key_or_press_) machine_->MouseButtons();
  } catch (const ProgramEnd&) {
    // Closed or interrupted.
  }
}

void WindowBackend::Finish() {
  if (finished_) return;
  finished_ = true;
  LingerOnFinalText();
  audio_.Close();
  RememberSettings();
  if (recording_) {
    const int64_t now = NowNs() / 1000 * 1000;
    // A signal ends the program without a window event; the replay ends
    // the same way.
    if (machine_ && machine_->close_requested() && !recording_->has_close()) {
      recording_->Add(InputEvent{InputEvent::Kind::kClose, now, 0, 0});
    }
    const std::string text = recording_->Text(now);
    errno = 0;
    if (!ReplaceFileAtomically(options_.record_path.c_str(),
                               reinterpret_cast<const uint8_t*>(text.data()),
                               text.size())) {
      std::fprintf(stderr, "glinter: cannot write %s: %s\n",
                   options_.record_path.c_str(),
                   errno != 0 ? std::strerror(errno) : "write failed");
      outputs_written_ = false;
    }
  }
  CloseWindow();
}

}  // namespace

std::unique_ptr<HostBackend> CreateWindowBackend(const WindowOptions& options) {
  return std::make_unique<WindowBackend>(options);
}

}  // namespace pc
