// The window's sound output: one SDL audio stream, 48 kHz mono signed
// 16-bit in buffers of 256 frames, rendered by the real-time engine from
// the stamped sound events. In long silence the stream's thread sleeps in
// the engine until the next sound event (RealtimeAudio::SleepWhileSilent).
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "machine/core/audio/realtime_audio.h"
#include "machine/core/backend.h"

namespace pc::window {

class WindowAudio {
 public:
  WindowAudio() = default;
  ~WindowAudio();
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  // Makes the engine, so that Sink() takes the machine's sound events
  // before the device is open: events that come before the stream starts
  // are applied at its first buffer, none is lost.
  void Prepare();
  // Opens the audio device and starts the stream; `clock` gives machine
  // time and is called on the audio thread. `device` names the output
  // (empty: the system's default; a name that does not open falls back to
  // the default). Returns false, leaving the game silent, when there is no
  // device; `error` then says why (a prepared engine then stays the sink
  // and its queue stays bounded). Unless `verbose`, the audio libraries'
  // own messages during the open are kept off standard error.
  bool Open(std::function<int64_t()> clock, const std::string& device,
            bool verbose, std::string& error);
  // The master volume, in percent, and the mute; takes effect within a
  // buffer. The level applies to what the device receives.
  void SetLevel(int volume_percent, bool mute);
  // Holds the sound (the device plays silence) or lets it go on.
  void Hold(bool hold);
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
  std::atomic<float> gain_{1.0f};
};

// Says on standard error what came of WindowAudio::Open: no device (the
// game plays silent), or the device asked for fell back to the default.
// Says nothing when the open went as asked.
void ReportAudioOpen(bool opened, const std::string& error);

// The gain of a volume setting: the square of the fraction, so that each
// step of the volume sounds about as large as the last (50% is -12 dB).
float VolumeGain(int volume_percent, bool mute);

// Scales `count` samples by `gain`, in place.
void ApplyGain(int16_t* samples, int count, float gain);

}  // namespace pc::window
