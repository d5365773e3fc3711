#include "machine/core/audio/realtime_audio.h"

#include <algorithm>
#include <chrono>

#include "machine/core/opl2_registers.h"

namespace pc {

RealtimeAudio::RealtimeAudio(int buffer_frames, int minimum_latency_frames)
    : buffer_frames_(std::clamp(buffer_frames, 1, kAudioMaxBufferFrames)),
      latency_ns_(static_cast<int64_t>(
                      std::max(2 * buffer_frames_, minimum_latency_frames)) *
                  kNsPerSecond / kAudioRate) {
  queue_.reserve(kQueueCapacity);
  taken_.reserve(kQueueCapacity);
  backlog_.reserve(2 * kQueueCapacity);
}

RealtimeAudio::~RealtimeAudio() = default;

void RealtimeAudio::Speaker(int64_t t_ns, int divisor) {
  Push({t_ns, {MixEvent::Kind::kSpeaker, 0, 0, divisor, 0}});
}

void RealtimeAudio::OplWrite(int64_t t_ns, uint8_t reg, uint8_t value) {
  Push({t_ns, {MixEvent::Kind::kOpl, reg, value, 0, 0}});
}

void RealtimeAudio::Push(const Stamped& item) {
  bool wake = false;
  std::function<void()> on_sound;
  {
    std::lock_guard<std::mutex> guard(lock_);
    wake = sleeping_;
    if (parked_) {
      parked_ = false;
      on_sound = std::move(on_sound_);
      on_sound_ = nullptr;
    }
    if (queue_.size() < kQueueCapacity) {
      queue_.push_back(item);
    } else {
      // Nobody is taking events: keep only where they lead.
      for (const Stamped& queued : queue_) FoldIntoSnapshot(queued);
      queue_.clear();
      FoldIntoSnapshot(item);
    }
  }
  if (wake) wake_.notify_one();
  if (on_sound) on_sound();
}

bool RealtimeAudio::Park(std::function<void()> on_sound) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!queue_.empty() || snapshot_.present) return false;
  parked_ = true;
  on_sound_ = std::move(on_sound);
  return true;
}

void RealtimeAudio::Unpark() {
  std::lock_guard<std::mutex> guard(lock_);
  parked_ = false;
  on_sound_ = nullptr;
}

bool RealtimeAudio::parked() const {
  std::lock_guard<std::mutex> guard(lock_);
  return parked_;
}

void RealtimeAudio::Rejoin() {
  // No Render runs now: the audio thread's state is ours to set.
  anchored_ = false;
  rejoining_ = true;
  settling_ = true;
  resting_samples_ = 0;
  settle_last_ns_ = -1;
  settle_samples_ = 0;
  catching_up_ = false;
  ahead_samples_ = 0;
}

void RealtimeAudio::KeepAwake(bool keep) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> guard(lock_);
    keep_awake_ = keep;
    wake = sleeping_;
  }
  if (wake) wake_.notify_one();
}

bool RealtimeAudio::sleeping() const {
  std::lock_guard<std::mutex> guard(lock_);
  return sleeping_;
}

bool RealtimeAudio::SleepDue() const {
  return resting_samples_ >= kSleepAfterSilenceNs * kAudioRate / kNsPerSecond;
}

bool RealtimeAudio::SleepWhileSilent() {
  if (!SleepDue()) return false;
  {
    // The game holds this lock only to queue an event: waiting for it here
    // costs nothing the silence has not already given.
    std::unique_lock<std::mutex> guard(lock_);
    auto awake = [&] {
      return !queue_.empty() || snapshot_.present || keep_awake_;
    };
    if (awake()) return false;
    sleeping_ = true;
    wake_.wait_for(guard, std::chrono::nanoseconds(kLongestSleepNs), awake);
    sleeping_ = false;
  }
  // The device's clock has run on without us: the next Render draws the
  // line afresh from its own callback, as the first one did.
  anchored_ = false;
  catching_up_ = false;
  ahead_samples_ = 0;
  return true;
}

void RealtimeAudio::FoldIntoSnapshot(const Stamped& item) {
  snapshot_.present = true;
  snapshot_.t_ns = item.t_ns;
  if (item.event.kind == MixEvent::Kind::kSpeaker) {
    snapshot_.speaker_changed = true;
    snapshot_.divisor = item.event.divisor;
  } else {
    snapshot_.registers[item.event.reg] = item.event.value;
    snapshot_.written[item.event.reg] = true;
  }
}

size_t RealtimeAudio::queued() const {
  std::lock_guard<std::mutex> guard(lock_);
  return queue_.size();
}

int64_t RealtimeAudio::SampleOf(int64_t t_ns) const {
  const int64_t d = t_ns - anchor_ns_;
  // Rounded to the nearest sample, for either sign of d.
  const int64_t scaled = d * kAudioRate;
  const int64_t half = kNsPerSecond / 2;
  const int64_t offset = scaled >= 0 ? (scaled + half) / kNsPerSecond
                                     : -((-scaled + half) / kNsPerSecond);
  return anchor_sample_ + offset;
}

int64_t RealtimeAudio::SampleTimeNs(int64_t sample) const {
  return anchor_ns_ + (sample - anchor_sample_) * kNsPerSecond / kAudioRate;
}

void RealtimeAudio::MoveLine(int64_t t_ns, int64_t sample) {
  anchor_ns_ = t_ns;
  anchor_sample_ = sample;
}

void RealtimeAudio::TakeQueue() {
  // Never waits for the game: if it holds the lock this very moment, its
  // events come with the next buffer.
  took_queue_ = lock_.try_lock();
  if (!took_queue_) return;
  taken_.swap(queue_);
  if (snapshot_.present) {
    taken_snapshot_ = snapshot_;
    snapshot_ = Snapshot{};
  }
  lock_.unlock();
  if (taken_snapshot_.present) {
    // The snapshot folds events newer than any taken before: those go
    // first, at once, and the snapshot after them (ApplySnapshot).
    for (; backlog_head_ < backlog_.size(); ++backlog_head_) {
      mixer_.ApplyNow(backlog_[backlog_head_].event);
    }
    backlog_.clear();
    backlog_head_ = 0;
  }
  if (taken_.empty()) return;
  // Reuse the room of the events already handed on before growing.
  if (backlog_head_ > 0 &&
      backlog_.size() + taken_.size() > backlog_.capacity()) {
    backlog_.erase(backlog_.begin(),
                   backlog_.begin() + static_cast<ptrdiff_t>(backlog_head_));
    backlog_head_ = 0;
  }
  backlog_.insert(backlog_.end(), taken_.begin(), taken_.end());
  taken_.clear();
}

void RealtimeAudio::FollowTheDevice(int64_t start, int frames, int64_t due_ns) {
  if (!anchored_) {
    anchored_ = true;
    int64_t line_ns = due_ns;
    if (rejoining_ && backlog_head_ < backlog_.size()) {
      // The device took a while to open: the first waiting event plays on
      // this buffer's first sample rather than cut short by the wait.
      const int64_t first_ns = backlog_[backlog_head_].t_ns;
      if (first_ns < due_ns && due_ns - first_ns <= kLongestRejoinNs) {
        line_ns = first_ns;
      }
    }
    rejoining_ = false;
    MoveLine(line_ns, start);
    return;
  }
  // How far the output runs ahead of the line (negative: behind it).
  const int64_t drift = start - SampleOf(due_ns);
  const int64_t limit = std::max(frames, kAudioMaxBufferFrames);
  // Behind by more than a late callback: the device or the process
  // stalled. Catching up goes on until the output is back on the line.
  if (drift < -limit) catching_up_ = true;
  if (catching_up_ && drift < 0) {
    ahead_samples_ = 0;
    CatchUpAfterStall(start, due_ns);
    return;
  }
  catching_up_ = false;
  if (drift > limit) {
    // A burst of callbacks that catches up after a late one comes back to
    // the line by itself; a device clock that stays ahead for 100 ms has
    // really moved, and the line follows it (delaying what comes next).
    ahead_samples_ += frames;
    if (ahead_samples_ >= kReanchorAfterSamples) {
      MoveLine(due_ns, start);
      ahead_samples_ = 0;
      reanchors_.fetch_add(1);
    }
  } else {
    ahead_samples_ = 0;
    // Callbacks come late, never early: one earlier than the line shows
    // that the line was drawn by a late one. Move it to the earlier
    // callback, so that every buffer keeps the whole latency as margin;
    // not under a sound, which the move would lengthen (a sound server's
    // stream asks for buffers in pairs for a while after it opens), but
    // in the next quiet moment.
    if (drift > 0 && mixer_.Quiet()) MoveLine(due_ns, start);
  }
}

void RealtimeAudio::CatchUpAfterStall(int64_t start, int64_t due_ns) {
  // A sound playing, or one due in this very buffer, plays on whole.
  if (!mixer_.Quiet()) return;
  const int64_t playing_ns = SampleTimeNs(start);
  if (due_ns - playing_ns > kMaxStallNs) {
    DropStalledSpan(due_ns);
    MoveLine(due_ns, start);
    reanchors_.fetch_add(1);
    return;
  }
  // Silence is skipped no faster than it plays, so every silence keeps at
  // least half its length and sounds in a row never run into one another;
  // and never past the next event. Events still in the game's queue may be
  // older than the line: wait until it has been taken.
  if (!took_queue_) return;
  const int64_t played_ns =
      (start - quiet_since_sample_) * kNsPerSecond / kAudioRate;
  int64_t target = std::min(due_ns, playing_ns + played_ns - quiet_skipped_ns_);
  if (backlog_head_ < backlog_.size()) {
    target = std::min(target, backlog_[backlog_head_].t_ns);
  }
  if (target > playing_ns) {
    MoveLine(target, start);
    quiet_skipped_ns_ += target - playing_ns;
    reanchors_.fetch_add(1);
  }
}

void RealtimeAudio::DropStalledSpan(int64_t due_ns) {
  // The span is silent where the output stands, so every sound in it lies
  // wholly inside it or runs past its end: the speaker's tones and the FM
  // key-ons are dropped, while the card's other settings take effect.
  for (; backlog_head_ < backlog_.size(); ++backlog_head_) {
    MixEvent event = backlog_[backlog_head_].event;
    if (backlog_[backlog_head_].t_ns >= due_ns) break;
    if (event.kind == MixEvent::Kind::kSpeaker) continue;
    if (IsOplKeyOnRegister(event.reg)) {
      event.value = static_cast<uint8_t>(event.value & ~kOplKeyOn);
    }
    mixer_.ApplyNow(event);
  }
}

void RealtimeAudio::ApplySnapshot() {
  if (!taken_snapshot_.present) return;
  // Everything in it is long past: apply it at once, registers in
  // ascending order so that key-on bits follow the sounds they play.
  for (size_t reg = 0; reg < 256; ++reg) {
    if (!taken_snapshot_.written[reg]) continue;
    mixer_.ApplyNow({MixEvent::Kind::kOpl, static_cast<uint8_t>(reg),
                     taken_snapshot_.registers[reg], 0, 0});
  }
  if (taken_snapshot_.speaker_changed) {
    mixer_.ApplyNow(
        {MixEvent::Kind::kSpeaker, 0, 0, taken_snapshot_.divisor, 0});
  }
  last_sample_ = std::max(last_sample_, SampleOf(taken_snapshot_.t_ns));
  taken_snapshot_ = Snapshot{};
}

void RealtimeAudio::ScheduleUpTo(int64_t start, int64_t horizon) {
  for (; backlog_head_ < backlog_.size(); ++backlog_head_) {
    Stamped& item = backlog_[backlog_head_];
    // Stamps never go back, but the line may move: keep the samples in
    // order; one already gone lands at the start of this buffer.
    const int64_t sample = std::max({SampleOf(item.t_ns), last_sample_, start});
    if (sample >= horizon) break;
    last_sample_ = sample;
    item.event.sample = sample;
    mixer_.Schedule(item.event);
  }
  if (backlog_head_ == backlog_.size()) {
    backlog_.clear();
    backlog_head_ = 0;
  }
}

bool RealtimeAudio::Settling(int64_t now_ns, int frames) {
  const int64_t buffer_ns = frames * kNsPerSecond / kAudioRate;
  const bool steady =
      settle_last_ns_ >= 0 && now_ns - settle_last_ns_ >= buffer_ns / 2;
  settle_last_ns_ = now_ns;
  settle_samples_ += frames;
  // A device that never slows to its pace is taken as it is after 100 ms.
  if (steady || settle_samples_ > kReanchorAfterSamples) settling_ = false;
  return settling_;
}

void RealtimeAudio::Render(int16_t* out, int frames, int64_t now_ns) {
  if (settling_ && Settling(now_ns, frames)) {
    // Silence, and nothing placed yet. The mixer waits too: after a lost
    // device it may hold a sound whose end is still in the queue, long
    // past, and the first buffer on the line ends it at once.
    TakeQueue();
    std::fill(out, out + frames, int16_t{0});
    resting_samples_ = -1;
    return;
  }
  const int64_t start = mixer_.position();
  // Sample `start` plays what the machine did `latency` ago.
  const int64_t due_ns = now_ns - latency_ns_;
  TakeQueue();
  if (!mixer_.Quiet()) {
    quiet_since_sample_ = -1;
  } else if (quiet_since_sample_ < 0) {
    quiet_since_sample_ = start;
    quiet_skipped_ns_ = 0;
  }
  FollowTheDevice(start, frames, due_ns);
  ApplySnapshot();
  // The mixer must know every event of this buffer its look-ahead early.
  ScheduleUpTo(start, start + frames + SoundMixer::kLookaheadSamples);
  mixer_.Render(out, frames);
  CountRest(frames);
}

void RealtimeAudio::CountRest(int frames) {
  // Counted from the end of the buffer in which the mixer came to rest
  // (its first samples may still have sounded).
  const bool resting = mixer_.Idle() && backlog_head_ == backlog_.size();
  if (!resting) {
    resting_samples_ = -1;
  } else {
    resting_samples_ = resting_samples_ < 0 ? 0 : resting_samples_ + frames;
  }
}

}  // namespace pc
