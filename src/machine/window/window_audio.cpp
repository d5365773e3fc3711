#include "machine/window/window_audio.h"

#include <SDL.h>

#include "machine/machine_facts.h"

namespace pc::window {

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
  audio->engine_->Render(reinterpret_cast<int16_t*>(stream),
                         bytes / static_cast<int>(sizeof(int16_t)),
                         audio->clock_());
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
  if (engine_) return engine_.get();
  return &silence_;
}

}  // namespace pc::window
