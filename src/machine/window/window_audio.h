// The window's sound output: one SDL audio stream, 48 kHz mono signed
// 16-bit in buffers of 256 frames, rendered by the real-time engine from
// the stamped sound events.
//
// The device comes and goes with the sound. A sound server keeps playing
// a stream that is open, silent or paused (SDL 2 feeds a paused device
// silence), and with it the desktop's sound card: after the engine's
// stretch of exact silence (RealtimeAudio::SleepDue) the device is closed,
// so that the game's audio thread and the server both sleep, and the next
// sound event opens it again on the same driver (the engine keeps the
// event's timing: RealtimeAudio::Rejoin).
//
// A device that SDL reports lost (the sound server went away) is closed,
// and its driver started afresh every kRetryMs until it opens again; the
// game goes on silent meanwhile, and says so on standard error, once when
// the sound goes and once when it is back. Not every driver reports it
// (SDL's own PipeWire driver never does: its callbacks just stop), so the
// keeper also watches the callbacks while the device plays: one that has
// stopped asking for sound is lost too (CallbackWatch).
//
// Threads: the game thread calls the public functions; SDL's audio thread
// the callback; a keeper thread of our own closes and opens devices (an
// open takes milliseconds the game's loops must not wait). Every SDL audio
// call is made under one lock.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "machine/core/audio/realtime_audio.h"
#include "machine/core/backend.h"
#include "machine/window/callback_watch.h"

namespace pc::window {

class WindowAudio {
 public:
  // How long a lost device waits between two tries to open again.
  static constexpr int kRetryMs = 200;
  // What a sound server keeps queued of the game's stream.
  static constexpr int kServerQueueMs = 15;
  // Where the sound is: no driver yet (or closed), playing, closed for a
  // silence (resting), or lost and waiting for its server.
  enum class State { kClosed, kPlaying, kResting, kLost };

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
  // the default). The drivers are tried in turn (AudioDriversToTry) until
  // one opens a device. Returns false, leaving the game silent, when none
  // does (a prepared engine then stays the sink and its queue stays
  // bounded). `message` is set to the one line to say about it, or empty
  // (DriverChoiceMessage, or the named output's fallback). Unless
  // `verbose`, the audio libraries' own messages during the open are kept
  // off standard error.
  bool Open(std::function<int64_t()> clock, const std::string& device,
            bool verbose, std::string& message);
  // The master volume, in percent, and the mute; takes effect within a
  // buffer. The level applies to what the device receives.
  void SetLevel(int volume_percent, bool mute);
  // Holds the sound (the device plays silence) or lets it go on.
  void Hold(bool hold);
  // Stops the stream, the keeper and the driver.
  void Close();
  // Where the machine sends its sound events; never null.
  AudioSink* Sink();
  // The engine while a device plays, else null.
  RealtimeAudio* engine() { return engine_.get(); }

  State state() const { return state_.load(); }
  // The driver that plays (or played, when lost); empty before Open.
  const std::string& driver() const { return driver_; }

 private:
  enum Request : unsigned {
    kRest = 1,   // silence long enough: close the device
    kLost = 2,   // SDL reports the device lost
    kSound = 4,  // a sound event came while resting
    kQuit = 8,
    kHold = 16,  // held or let go: the watch stops or starts
  };

  static void Callback(void* self, Uint8* stream, int bytes);
  // Keeper thread: the loop, and its steps (each under sdl_lock_).
  void Keep();
  void Rest();
  void Wake();
  bool Reconnect();
  // One look of the watch: true when the device is taken as lost.
  bool Watch();
  // Whether the device is open, playing and not held.
  bool Watched() const;
  // The device is gone: says so, and the keeper tries again.
  void NoteLost();
  void Ask(Request request);
  // Under sdl_lock_: starts `driver` and opens the device asked for (the
  // default when it is empty); false with `reason` set when either fails.
  bool StartDriver(const std::string& driver, std::string& reason);
  bool OpenDevice(const std::string& name, std::string& reason);
  void CloseDevice();
  void StopDriver();

  struct Silence : AudioSink {
    void Speaker(int64_t, int) override {}
    void OplWrite(int64_t, uint8_t, uint8_t) override {}
  } silence_;
  std::function<int64_t()> clock_;
  std::unique_ptr<RealtimeAudio> engine_;
  std::atomic<float> gain_{1.0f};
  std::atomic<State> state_{State::kClosed};

  std::mutex sdl_lock_;
  std::atomic<SDL_AudioDeviceID> device_{0};
  std::string driver_;      // set once in Open
  std::string output_;      // the device opened: "" for the default
  bool verbose_ = false;    // the audio libraries' own messages shown
  bool driver_up_ = false;  // guarded by sdl_lock_
  bool events_up_ = false;  // guarded by sdl_lock_
  std::atomic<bool> held_{false};
  std::atomic<bool> asked_{false};      // the callback asked for this device
  std::atomic<uint64_t> callbacks_{0};  // how many came, ever
  CallbackWatch watch_;                 // keeper only

  std::thread keeper_;
  std::mutex keeper_lock_;
  std::condition_variable keeper_wake_;
  unsigned requests_ = 0;  // guarded by keeper_lock_
};

// Says on standard error, as one line, what came of WindowAudio::Open
// (its `message`); nothing when the message is empty.
void ReportAudioOpen(bool opened, const std::string& message);

// The gain of a volume setting: the square of the fraction, so that each
// step of the volume sounds about as large as the last (50% is -12 dB).
float VolumeGain(int volume_percent, bool mute);

// Scales `count` samples by `gain`, in place.
void ApplyGain(int16_t* samples, int count, float gain);

}  // namespace pc::window
