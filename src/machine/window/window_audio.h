// The window's sound output: one SDL audio stream, 48 kHz mono signed
// 16-bit in buffers of 256 frames, rendered by the real-time engine from
// the stamped sound events.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "machine/audio/realtime_audio.h"
#include "machine/backend.h"

namespace pc::window {

class WindowAudio : private AudioSink {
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
  // Game thread, when the program idles: after a second of silent output
  // with no new events, pauses the stream, so that a game waiting for a
  // click costs no audio rendering. The next sound event resumes it (the
  // engine re-anchors its clock then).
  void PauseWhenSilent();
  // The engine while a device plays, else null.
  RealtimeAudio* engine() { return engine_.get(); }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  void Speaker(int64_t t_ns, int divisor) override;
  void OplWrite(int64_t t_ns, uint8_t reg, uint8_t value) override;
  void Resume();

  struct Silence : AudioSink {
    void Speaker(int64_t, int) override {}
    void OplWrite(int64_t, uint8_t, uint8_t) override {}
  } silence_;
  std::function<int64_t()> clock_;
  std::unique_ptr<RealtimeAudio> engine_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  bool paused_ = false;                 // game thread
  std::atomic<int> silent_buffers_{0};  // in a row, counted by the callback
};

}  // namespace pc::window
