// The window backend's audio engine: 48 kHz mono, fed from the game thread
// with stamped sound events and pulled by the audio device's callback.
//
// Timing. Each event takes effect on its exact sample a fixed latency after
// its machine-time stamp, whatever the device's buffer size: the first
// Render call anchors output sample 0 to (its now_ns - latency) and every
// later sample follows at 48 kHz from there. Callbacks can come late but
// never early, so one that comes earlier than the line moves the line back
// to it (the first was late). When the device runs ahead of the line by
// more than a buffer and stays there for 100 ms (not just a burst of
// callbacks), the line follows it; that only ever delays what comes next.
// An event whose sample has already gone out is applied at the start of
// the next buffer (give or take the mixer's half-millisecond look-ahead).
//
// Stalls. When the device or the whole process stalls for G, the output
// falls G behind the line. Nothing already queued is moved then: every
// event keeps its place on the old line, so each sound plays whole and in
// its own rhythm, G later. The engine catches up only where that cuts
// nothing: while nothing sounds and nothing waits in the mixer, it skips
// silence, never faster than silence plays (so every silence keeps at least
// half its length) and never past the next event, until it is back on the
// line.
// Only a stall longer than kMaxStallNs is not played late: at the first
// quiet moment after it, the events of the stalled span are dropped whole
// (the speaker's tones and the FM key-ons; the FM card's other registers
// still take their values) and the output returns to the line.
//
// Threads. Speaker() and OplWrite() are called on the game thread; Render()
// on the audio thread. They meet in a short queue guarded by a mutex that
// the audio thread only ever try-locks, so it never waits on the game.
// With no Render calls (no device, or one stalled far beyond kMaxStallNs)
// the queue stays bounded: when it fills, its events fold into a snapshot
// of the latest speaker and register state, which the next Render applies
// at once.
//
// Sleep. A device asks for a buffer every few milliseconds even when all
// is silent. After kSleepAfterSilenceNs of exact silence at rest (every
// state of the mixer settled, nothing queued) the audio thread may sleep
// in SleepWhileSilent until the game sends its next sound event; the
// device then plays nothing, which is what it was playing. The next Render
// draws the line afresh from its own callback, so that event still lands
// the fixed latency after its stamp.
//
// Rest. A host whose sound server keeps running while its device's thread
// sleeps (the server still plays the stream) closes the device instead,
// once SleepDue: Park() marks the engine, and the next sound event calls
// back on the game thread so that the host opens a device again. Opening
// takes a while; Rejoin() draws the new device's line through the first
// waiting event when its moment has already gone by, so that it plays
// whole and every event after it keeps its distance from it (the sound
// comes that much later, and the engine catches up in the next silence).
// A device opened afresh first fills its queue (a sound server's stream
// asks for its whole buffer at once): until its callbacks come at the pace
// of its buffers, the engine plays silence and neither mixes nor places
// anything, so that the line is drawn where the device will stay, not
// moved under a sound already playing.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "machine/core/audio/sound_mixer.h"
#include "machine/core/backend.h"
#include "machine/core/machine_facts.h"

namespace pc {

class RealtimeAudio : public AudioSink {
 public:
  // Ask the device for buffers of this many frames (at most
  // kAudioMaxBufferFrames). The fixed latency is two such buffers, and at
  // least 8 ms so that a late callback or two on a busy host still finds
  // its events: 256 frames give 10.7 ms, and with the device's own buffer
  // the sound is heard about 16 ms after the game made it. (512 frames
  // would give 21.3 ms and about 32 ms heard: prefer 256.)
  static constexpr int kDefaultBufferFrames = 256;
  static constexpr int kMinimumLatencyFrames = 384;
  // Events the queue holds before it folds them into a snapshot: several
  // times what the game's busiest sound sends in kMaxStallNs.
  static constexpr size_t kQueueCapacity = 16384;
  // The longest stall whose sounds still play, late and whole.
  static constexpr int64_t kMaxStallNs = 5 * kNsPerSecond;
  // Exact silence at rest for this long lets the audio thread sleep: long
  // enough that the pauses of a game's playback never put it to sleep.
  static constexpr int64_t kSleepAfterSilenceNs = 2 * kNsPerSecond;
  // A sleep ends after this long even without an event, so that the
  // device's own thread never stays away from its driver for longer.
  static constexpr int64_t kLongestSleepNs = kNsPerSecond;
  // Rejoin() draws the line through the first waiting event only when its
  // moment is at most this far behind the device's first buffer: an open
  // takes milliseconds; events older than that (a device lost for a while)
  // are long past and take effect at once instead.
  static constexpr int64_t kLongestRejoinNs = kNsPerSecond / 4;

  // `minimum_latency_frames` lowers the floor of the fixed latency for a
  // host whose game and audio callbacks share one thread (the browser): there
  // an event is always queued before the buffer that plays it is rendered,
  // so two buffers are margin enough.
  explicit RealtimeAudio(int buffer_frames = kDefaultBufferFrames,
                         int minimum_latency_frames = kMinimumLatencyFrames);
  ~RealtimeAudio() override;

  // Game thread. `t_ns` is the machine clock (Machine::NowNs) of the event.
  void Speaker(int64_t t_ns, int divisor) override;
  void OplWrite(int64_t t_ns, uint8_t reg, uint8_t value) override;

  // Audio thread: fills `frames` mono samples. `now_ns` is the machine clock
  // read at the start of the callback.
  void Render(int16_t* out, int frames, int64_t now_ns);

  // Audio thread, before reading the clock for Render: when SleepDue(),
  // sleeps until a sound event or KeepAwake(true) comes, or at most
  // kLongestSleepNs, and returns true; otherwise returns false at once.
  bool SleepWhileSilent();
  // Audio thread: true when the output has been exact silence at rest for
  // kSleepAfterSilenceNs, so that SleepWhileSilent would sleep.
  bool SleepDue() const;
  // Any thread: while `keep` is true SleepWhileSilent never sleeps, and a
  // sleeping audio thread wakes (call it before pausing or closing the
  // device, whose own thread is the one asleep).
  void KeepAwake(bool keep);
  // Whether the audio thread sleeps in SleepWhileSilent right now (tests).
  bool sleeping() const;

  // Any thread, while no Render runs or will run until Rejoin (the device
  // is closed): unless a sound event already waits (then false, and the
  // device is wanted again at once), marks the engine parked and keeps
  // `on_sound`, which the next sound event calls, once, on the game thread
  // after queuing itself. Unpark() drops the mark and the call.
  bool Park(std::function<void()> on_sound);
  void Unpark();
  bool parked() const;
  // Before the first Render of a device opened after a Park (or after the
  // last one was lost): that Render draws the line afresh, through the
  // first waiting event if its moment has gone by already (at most
  // kLongestRejoinNs ago).
  void Rejoin();

  // The fixed delay between an event's stamp and its sample.
  int64_t latency_ns() const { return latency_ns_; }
  // For measurements: the machine time that output sample `sample` plays
  // (valid after the first Render), and how often the engine moved its
  // line forward (after a drift, or to catch up after a stall).
  int64_t SampleTimeNs(int64_t sample) const;
  int reanchors() const { return reanchors_.load(); }
  // Events waiting in the game-to-audio queue (for tests).
  size_t queued() const;

 private:
  struct Stamped {
    int64_t t_ns;
    MixEvent event;  // sample filled in on the audio thread
  };
  // The latest state of everything folded out of a full queue.
  struct Snapshot {
    bool present = false;
    int64_t t_ns = 0;
    bool speaker_changed = false;
    int divisor = 0;
    std::array<uint8_t, 256> registers{};
    std::array<bool, 256> written{};
  };

  void Push(const Stamped& item);
  void FoldIntoSnapshot(const Stamped& item);
  int64_t SampleOf(int64_t t_ns) const;
  void MoveLine(int64_t t_ns, int64_t sample);

  // Audio thread: the steps of Render.
  void TakeQueue();
  void FollowTheDevice(int64_t start, int frames, int64_t due_ns);
  void CatchUpAfterStall(int64_t start, int64_t due_ns);
  void DropStalledSpan(int64_t due_ns);
  void ApplySnapshot();
  void ScheduleUpTo(int64_t start, int64_t horizon);
  // After Rejoin: whether this callback still fills a fresh device's
  // queue (it comes on the heels of the one before).
  bool Settling(int64_t now_ns, int frames);
  // Counts the exact silence at rest that SleepDue looks at.
  void CountRest(int frames);

  const int buffer_frames_;
  const int64_t latency_ns_;

  mutable std::mutex lock_;
  std::vector<Stamped> queue_;      // guarded by lock_
  Snapshot snapshot_;               // guarded by lock_
  bool sleeping_ = false;           // guarded by lock_
  bool keep_awake_ = false;         // guarded by lock_
  bool parked_ = false;             // guarded by lock_
  std::function<void()> on_sound_;  // guarded by lock_
  std::condition_variable wake_;

  // Audio thread only.
  std::vector<Stamped> taken_;
  // Events taken from the queue and not yet handed to the mixer, from
  // backlog_head_ on: the mixer is given each only when its buffer is
  // rendered, so that a catch-up can still move or drop it.
  std::vector<Stamped> backlog_;
  size_t backlog_head_ = 0;
  bool took_queue_ = false;          // this Render found the queue free
  bool catching_up_ = false;         // behind the line since a stall
  int64_t quiet_since_sample_ = -1;  // where the current silence began
  int64_t quiet_skipped_ns_ = 0;     // machine time skipped in it
  Snapshot taken_snapshot_;
  SoundMixer mixer_;
  // Exact silence at rest rendered in a row; -1 while the mixer is not at rest.
  int64_t resting_samples_ = 0;
  bool anchored_ = false;
  bool rejoining_ = false;  // the next anchor may go through a late event
  bool settling_ = false;   // a fresh device is filling its queue
  int64_t settle_last_ns_ = -1;
  int64_t settle_samples_ = 0;
  int64_t anchor_ns_ = 0;  // machine time of anchor_sample_
  int64_t anchor_sample_ = 0;
  int64_t last_sample_ = 0;    // keeps scheduled samples in order
  int64_t ahead_samples_ = 0;  // output since the device ran ahead
  static constexpr int64_t kReanchorAfterSamples = kAudioRate / 10;
  std::atomic<int> reanchors_{0};
};

}  // namespace pc
