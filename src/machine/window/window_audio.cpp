#include "machine/window/window_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "machine/core/machine_facts.h"
#include "machine/window/sdl_noise.h"

namespace pc::window {

WindowAudio::~WindowAudio() { Close(); }

bool WindowAudio::Open(std::function<int64_t()> clock,
                       const std::string& device, bool verbose,
                       std::string& error) {
  if (device_) return true;
  MutedStderr quiet(verbose);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  clock_ = std::move(clock);
  const bool prepared = engine_ != nullptr;
  Prepare();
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
  if (!device.empty()) {
    device_ = SDL_OpenAudioDevice(device.c_str(), 0, &want, &have, 0);
    if (device_ == 0) error = "no audio device named \"" + device + "\"";
  }
  if (device_ == 0) device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    if (error.empty()) error = SDL_GetError();
    Close();
    // The machine may hold a prepared engine as its sink already.
    if (!prepared) engine_.reset();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void WindowAudio::Prepare() {
  if (!engine_) {
    engine_ =
        std::make_unique<RealtimeAudio>(RealtimeAudio::kDefaultBufferFrames);
  }
}

void WindowAudio::Callback(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<WindowAudio*>(self);
  auto* samples = reinterpret_cast<int16_t*>(stream);
  const int count = bytes / static_cast<int>(sizeof(int16_t));
  // In long silence SDL's thread sleeps here rather than waking for every
  // buffer (pausing the device would not stop those wakes: SDL 2 keeps
  // waking a paused device to play silence). The clock is read after.
  audio->engine_->SleepWhileSilent();
  audio->engine_->Render(samples, count, audio->clock_());
  ApplyGain(samples, count, audio->gain_.load(std::memory_order_relaxed));
}

void WindowAudio::SetLevel(int volume_percent, bool mute) {
  gain_.store(VolumeGain(volume_percent, mute), std::memory_order_relaxed);
}

void WindowAudio::Hold(bool hold) {
  if (!device_) return;
  // Pausing takes the lock SDL holds around the callback: a callback asleep
  // in the engine is woken first, and kept awake while the sound is held.
  if (hold) engine_->KeepAwake(true);
  SDL_PauseAudioDevice(device_, hold ? 1 : 0);
  if (!hold) engine_->KeepAwake(false);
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
  if (device_) {
    engine_->KeepAwake(true);       // a callback asleep would hold the close up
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
  if (engine_) return engine_.get();
  return &silence_;
}

void ReportAudioOpen(bool opened, const std::string& error) {
  if (!opened) {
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
}

}  // namespace pc::window
