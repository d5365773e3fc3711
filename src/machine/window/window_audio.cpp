#include "machine/window/window_audio.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "machine/core/machine_facts.h"
#include "machine/window/audio_drivers.h"
#include "machine/window/desktop_window.h"
#include "machine/window/sdl_noise.h"

namespace pc::window {

WindowAudio::~WindowAudio() { Close(); }

void WindowAudio::Prepare() {
  if (!engine_) {
    engine_ =
        std::make_unique<RealtimeAudio>(RealtimeAudio::kDefaultBufferFrames);
  }
}

bool WindowAudio::Open(std::function<int64_t()> clock,
                       const std::string& device, bool verbose,
                       std::string& message) {
  if (state_.load() != State::kClosed) return true;
  clock_ = std::move(clock);
  verbose_ = verbose;
  Prepare();
  const std::vector<std::string> built = BuiltAudioDrivers();
  const char* requested = SDL_getenv("SDL_AUDIODRIVER");
  std::vector<DriverFailure> failures;
  std::string playing;
  bool named_missing = false;
  // SDL asks a PulseAudio server (or PipeWire's face of one) to keep just
  // one buffer queued, 5.3 ms: on a busy machine the server then runs dry
  // several times a second, each a gap in the sound. The server keeps
  // kServerQueueMs instead, unless the player's environment says.
  setenv("PULSE_LATENCY_MSEC", std::to_string(kServerQueueMs).c_str(), 0);
  {
    MutedStderr quiet(verbose);
    std::lock_guard<std::mutex> guard(sdl_lock_);
    // SDL's audio drivers post their device events through it.
    if (!events_up_) events_up_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    for (const std::string& driver :
         AudioDriversToTry(requested ? requested : "", built)) {
      std::string reason;
      if (StartDriver(driver, reason)) {
        if (!device.empty() && OpenDevice(device, reason)) {
          output_ = device;
          playing = driver;
          break;
        }
        named_missing = !device.empty();
        if (OpenDevice("", reason)) {
          playing = driver;
          break;
        }
        StopDriver();
      }
      failures.push_back({driver, reason});
    }
  }
  message = DriverChoiceMessage(failures, playing, built);
  if (playing.empty()) {
    Close();
    return false;
  }
  if (named_missing) {
    const std::string fallback = "no audio device named \"" + device +
                                 "\"; playing on the default one (see the "
                                 "names with --verbose)";
    message = message.empty() ? fallback : fallback + "; " + message;
  }
  driver_ = playing;
  state_ = State::kPlaying;
  {
    std::lock_guard<std::mutex> guard(sdl_lock_);
    SDL_PauseAudioDevice(device_, held_.load() ? 1 : 0);
  }
  keeper_ = std::thread([this] { Keep(); });
  return true;
}

bool WindowAudio::StartDriver(const std::string& driver, std::string& reason) {
  SDL_ClearError();
  if (SDL_AudioInit(driver.c_str()) != 0) {
    reason = SdlFailure();
    return false;
  }
  driver_up_ = true;
  return true;
}

bool WindowAudio::OpenDevice(const std::string& name, std::string& reason) {
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = RealtimeAudio::kDefaultBufferFrames;
  want.callback = &WindowAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  asked_.store(false);
  SDL_ClearError();
  // No changes allowed: SDL converts to whatever the device really takes,
  // so the engine always sees 48 kHz mono in buffers of the size asked.
  // The device opens paused: its callback starts when the caller says.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
      name.empty() ? nullptr : name.c_str(), 0, &want, &have, 0);
  if (id == 0) {
    reason = name.empty() ? SdlFailure() : "no device named \"" + name + "\"";
    return false;
  }
  device_.store(id);
  return true;
}

void WindowAudio::CloseDevice() {
  const SDL_AudioDeviceID id = device_.exchange(0);
  // Waits for a callback in progress; none ever blocks.
  if (id) SDL_CloseAudioDevice(id);
}

void WindowAudio::StopDriver() {
  CloseDevice();
  if (driver_up_) SDL_AudioQuit();
  driver_up_ = false;
}

void WindowAudio::Callback(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<WindowAudio*>(self);
  auto* samples = reinterpret_cast<int16_t*>(stream);
  const int count = bytes / static_cast<int>(sizeof(int16_t));
  audio->callbacks_.fetch_add(1, std::memory_order_relaxed);
  audio->engine_->Render(samples, count, audio->clock_());
  ApplyGain(samples, count, audio->gain_.load(std::memory_order_relaxed));
  if (audio->asked_.load(std::memory_order_relaxed)) return;
  // A lost device's callback still comes, on SDL's own timer, into a
  // buffer that goes nowhere.
  if (SDL_GetAudioDeviceStatus(audio->device_.load()) == SDL_AUDIO_STOPPED) {
    audio->asked_.store(true);
    audio->Ask(kLost);
  } else if (audio->engine_->SleepDue()) {
    audio->asked_.store(true);
    audio->Ask(kRest);
  }
}

void WindowAudio::Ask(Request request) {
  {
    std::lock_guard<std::mutex> guard(keeper_lock_);
    requests_ |= request;
  }
  keeper_wake_.notify_one();
}

void WindowAudio::Keep() {
  std::unique_lock<std::mutex> guard(keeper_lock_);
  for (;;) {
    const auto asked = [&] { return requests_ != 0; };
    if (!Watched()) {
      keeper_wake_.wait(guard, asked);
    } else if (!keeper_wake_.wait_for(
                   guard, std::chrono::milliseconds(CallbackWatch::kWatchMs),
                   asked)) {
      guard.unlock();
      const bool lost = Watch();
      guard.lock();
      if (!lost) continue;
    }
    if (requests_ & kQuit) return;
    const unsigned requests = requests_;
    requests_ = 0;
    guard.unlock();
    // The watch starts afresh after anything the keeper was asked.
    watch_.Reset(callbacks_.load());
    if (requests & kLost) {
      NoteLost();
    } else if (requests & kRest) {
      Rest();
    } else if (requests & kSound) {
      Wake();
    }
    guard.lock();
    while (state_.load() == State::kLost && !(requests_ & kQuit)) {
      guard.unlock();
      const bool back = Reconnect();
      guard.lock();
      if (back) {
        std::fprintf(stderr, "glinter: the sound is back (%s)\n",
                     driver_.c_str());
        break;
      }
      keeper_wake_.wait_for(guard, std::chrono::milliseconds(kRetryMs),
                            [&] { return (requests_ & kQuit) != 0; });
    }
    // What a lost device asked before it went is stale now.
    if (state_.load() != State::kResting) requests_ &= ~unsigned{kSound};
  }
}

bool WindowAudio::Watched() const {
  return state_.load() == State::kPlaying && !held_.load();
}

bool WindowAudio::Watch() {
  if (!watch_.Look(callbacks_.load(), Watched())) return false;
  NoteLost();
  return true;
}

void WindowAudio::NoteLost() {
  state_.store(State::kLost);
  std::fprintf(stderr,
               "glinter: the sound device went away (%s); the game goes on "
               "silent until it is back\n",
               driver_.c_str());
}

void WindowAudio::Rest() {
  std::lock_guard<std::mutex> guard(sdl_lock_);
  if (!device_.load()) return;
  // A held device is paused and stays open: once it plays again, its
  // callback asks again.
  if (held_.load()) {
    asked_.store(false);
    return;
  }
  CloseDevice();
  // An event that came while the device closed wants it back at once.
  if (engine_->Park([this] { Ask(kSound); })) {
    state_.store(State::kResting);
    return;
  }
  engine_->Rejoin();
  std::string reason;
  if (!OpenDevice(output_, reason)) {
    NoteLost();
    return;
  }
  SDL_PauseAudioDevice(device_.load(), 0);
}

void WindowAudio::Wake() {
  std::lock_guard<std::mutex> guard(sdl_lock_);
  if (state_.load() != State::kResting) return;
  engine_->Rejoin();
  std::string reason;
  if (!OpenDevice(output_, reason)) {
    NoteLost();
    return;
  }
  state_.store(State::kPlaying);
  SDL_PauseAudioDevice(device_.load(), held_.load() ? 1 : 0);
}

bool WindowAudio::Reconnect() {
  std::lock_guard<std::mutex> guard(sdl_lock_);
  // ALSA's library says why every try failed; ours says it once. (Muting
  // is for the whole process: a line the game printed in the few
  // milliseconds of a try, while its sound is lost, would go too.)
  MutedStderr quiet(verbose_);
  engine_->Unpark();
  // The driver's own connection went with its server: start it afresh.
  StopDriver();
  std::string reason;
  if (!StartDriver(driver_, reason)) return false;
  engine_->Rejoin();
  if (!OpenDevice(output_, reason)) {
    StopDriver();
    return false;
  }
  state_.store(State::kPlaying);
  SDL_PauseAudioDevice(device_.load(), held_.load() ? 1 : 0);
  return true;
}

void WindowAudio::SetLevel(int volume_percent, bool mute) {
  gain_.store(VolumeGain(volume_percent, mute), std::memory_order_relaxed);
}

void WindowAudio::Hold(bool hold) {
  held_.store(hold);
  Ask(kHold);
  // The keeper may be opening a device (which can take a while): it pauses
  // or starts that one by held_ itself once it is open.
  std::unique_lock<std::mutex> guard(sdl_lock_, std::try_to_lock);
  if (!guard.owns_lock()) return;
  // Pausing takes the lock SDL holds around the callback, which never
  // blocks. A resting device stays closed: the machine is stopped.
  if (device_.load()) SDL_PauseAudioDevice(device_.load(), hold ? 1 : 0);
}

float VolumeGain(int volume_percent, bool mute) {
  if (mute) return 0.0f;
  // 0..100: exact as a float.
  const float fraction =
      static_cast<float>(std::clamp(volume_percent, 0, 100)) / 100.0f;
  return fraction * fraction;
}

void ApplyGain(int16_t* samples, int count, float gain) {
  if (gain == 1.0f) return;
  for (int i = 0; i < count; ++i) {
    samples[i] = static_cast<int16_t>(std::lround(samples[i] * gain));
  }
}

void WindowAudio::Close() {
  if (keeper_.joinable()) {
    Ask(kQuit);
    keeper_.join();
  }
  {
    std::lock_guard<std::mutex> guard(sdl_lock_);
    StopDriver();
    if (events_up_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    events_up_ = false;
  }
  requests_ = 0;
  state_.store(State::kClosed);
  // The engine stays: the machine may hold it as its sink, and without
  // Render calls its queue stays bounded.
  if (engine_) engine_->Unpark();
}

AudioSink* WindowAudio::Sink() {
  if (engine_) return engine_.get();
  return &silence_;
}

void ReportAudioOpen(bool /*opened*/, const std::string& message) {
  if (!message.empty()) std::fprintf(stderr, "glinter: %s\n", message.c_str());
}

}  // namespace pc::window
