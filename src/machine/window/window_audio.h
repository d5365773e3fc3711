// The window's sound output: one SDL audio stream, 48 kHz mono signed
// 16-bit in buffers of 256 frames, rendered by the real-time engine from
// the stamped sound events.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "machine/audio/realtime_audio.h"
#include "machine/backend.h"

namespace pc::window {

class WindowAudio {
 public:
  WindowAudio() = default;
  ~WindowAudio();
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  // Opens the audio device and starts the stream; `clock` gives machine
  // time and is called on the audio thread. Returns false, leaving the
  // game silent, when there is no device.
  bool Open(std::function<int64_t()> clock);
  // Stops the stream and closes the device.
  void Close();
  // Where the machine sends its sound events; never null.
  AudioSink* Sink();
  // The engine while a device plays, else null.
  RealtimeAudio* engine() { return engine_.get(); }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  struct Silence : AudioSink {
    void Speaker(int64_t, int) override {}
    void OplWrite(int64_t, uint8_t, uint8_t) override {}
  } silence_;
  std::function<int64_t()> clock_;
  std::unique_ptr<RealtimeAudio> engine_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
};

}  // namespace pc::window
