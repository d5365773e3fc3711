#include "machine/window/window_audio.h"

#include <SDL.h>

#include <cstdlib>

#include "machine/machine_facts.h"

namespace pc::window {

namespace {
// Output this close to zero is silence (the mixer's filters settle there).
constexpr int kSilenceLevel = 2;
// A second of silent buffers.
constexpr int kSilentBuffersBeforePause =
    kAudioRate / RealtimeAudio::kDefaultBufferFrames;
}  // namespace

WindowAudio::~WindowAudio() { Close(); }

bool WindowAudio::Open(std::function<int64_t()> clock) {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystem_ = true;
  clock_ = std::move(clock);
  engine_ = std::make_unique<RealtimeAudio>(RealtimeAudio::kDefaultBufferFrames);
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = RealtimeAudio::kDefaultBufferFrames;
  want.callback = &WindowAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device really takes,
  // so the engine always sees 48 kHz mono in buffers of the size asked.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Close();
    engine_.reset();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void WindowAudio::Callback(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<WindowAudio*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = bytes / static_cast<int>(sizeof(int16_t));
  audio->engine_->Render(out, frames, audio->clock_());
  bool silent = true;
  for (int i = 0; i < frames && silent; ++i) {
    silent = std::abs(out[i]) <= kSilenceLevel;
  }
  if (silent) {
    audio->silent_buffers_.fetch_add(1, std::memory_order_relaxed);
  } else {
    audio->silent_buffers_.store(0, std::memory_order_relaxed);
  }
}

void WindowAudio::Speaker(int64_t t_ns, int divisor) {
  engine_->Speaker(t_ns, divisor);
  Resume();
}

void WindowAudio::OplWrite(int64_t t_ns, uint8_t reg, uint8_t value) {
  engine_->OplWrite(t_ns, reg, value);
  Resume();
}

void WindowAudio::Resume() {
  silent_buffers_.store(0, std::memory_order_relaxed);
  if (paused_ && device_) {
    SDL_PauseAudioDevice(device_, 0);
    paused_ = false;
  }
}

void WindowAudio::PauseWhenSilent() {
  if (paused_ || !device_ ||
      silent_buffers_.load(std::memory_order_relaxed) <
          kSilentBuffersBeforePause) {
    return;
  }
  SDL_PauseAudioDevice(device_, 1);
  paused_ = true;
}

void WindowAudio::Close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
  // The engine stays: the machine may hold it as its sink, and without
  // Render calls its queue stays bounded.
}

AudioSink* WindowAudio::Sink() {
  if (engine_) return this;
  return &silence_;
}

}  // namespace pc::window
