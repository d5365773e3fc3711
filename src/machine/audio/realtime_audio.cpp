#include "machine/audio/realtime_audio.h"

#include <algorithm>

namespace pc {

RealtimeAudio::RealtimeAudio(int buffer_frames)
    : buffer_frames_(std::clamp(buffer_frames, 1, kAudioMaxBufferFrames)),
      latency_ns_(static_cast<int64_t>(
                      std::max(2 * buffer_frames_, kMinimumLatencyFrames)) *
                  kNsPerSecond / kAudioRate) {
  queue_.reserve(kQueueCapacity);
  taken_.reserve(kQueueCapacity);
}

RealtimeAudio::~RealtimeAudio() = default;

void RealtimeAudio::Speaker(int64_t t_ns, int divisor) {
  Push({t_ns, {MixEvent::Kind::kSpeaker, 0, 0, divisor, 0}});
}

void RealtimeAudio::OplWrite(int64_t t_ns, uint8_t reg, uint8_t value) {
  Push({t_ns, {MixEvent::Kind::kOpl, reg, value, 0, 0}});
}

void RealtimeAudio::Push(const Stamped& item) {
  std::lock_guard<std::mutex> guard(lock_);
  if (queue_.size() < kQueueCapacity) {
    queue_.push_back(item);
    return;
  }
  // Nobody is taking events: keep only where they lead.
  for (const Stamped& queued : queue_) FoldIntoSnapshot(queued);
  queue_.clear();
  FoldIntoSnapshot(item);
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

void RealtimeAudio::Render(int16_t* out, int frames, int64_t now_ns) {
  const int64_t start = mixer_.position();
  // Sample `start` plays what the machine did `latency` ago.
  const int64_t due_ns = now_ns - latency_ns_;
  if (!anchored_) {
    anchored_ = true;
    anchor_ns_ = due_ns;
    anchor_sample_ = start;
  } else {
    // A callback or two out of line is host jitter (and the burst that
    // catches up after it); a device clock that stays off the line for
    // 100 ms has really moved, and the line follows it.
    const int64_t drift = start - SampleOf(due_ns);
    const int64_t limit = std::max(frames, kAudioMaxBufferFrames);
    if (drift > limit || drift < -limit) {
      off_line_samples_ += frames;
      if (off_line_samples_ >= kReanchorAfterSamples) {
        anchor_ns_ = due_ns;
        anchor_sample_ = start;
        off_line_samples_ = 0;
        reanchors_.fetch_add(1);
      }
    } else {
      off_line_samples_ = 0;
      // Callbacks come late, never early: one earlier than the line shows
      // that the line was drawn by a late one. Move it to the earlier
      // callback, so that every buffer keeps the whole latency as margin.
      if (drift > 0) {
        anchor_ns_ = due_ns;
        anchor_sample_ = start;
      }
    }
  }

  // Take what the game sent, without ever waiting for it: if the game
  // holds the lock this very moment, its events come with the next buffer.
  if (lock_.try_lock()) {
    taken_.swap(queue_);
    if (snapshot_.present) {
      taken_snapshot_ = snapshot_;
      snapshot_ = Snapshot{};
    }
    lock_.unlock();
  }

  if (taken_snapshot_.present) {
    // Everything in it is long past: apply it at once, registers in
    // ascending order so that key-on bits follow the sounds they play.
    for (int reg = 0; reg < 256; ++reg) {
      if (!taken_snapshot_.written[reg]) continue;
      mixer_.ApplyNow({MixEvent::Kind::kOpl, static_cast<uint8_t>(reg),
                       taken_snapshot_.registers[reg], 0, 0});
    }
    if (taken_snapshot_.speaker_changed) {
      mixer_.ApplyNow({MixEvent::Kind::kSpeaker, 0, 0, taken_snapshot_.divisor, 0});
    }
    last_sample_ = std::max(last_sample_, SampleOf(taken_snapshot_.t_ns));
    taken_snapshot_ = Snapshot{};
  }

  for (Stamped& item : taken_) {
    // Stamps never go back, but a re-anchor may move the line: keep the
    // samples in order; one already gone lands at the start of this buffer.
    const int64_t sample = std::max({SampleOf(item.t_ns), last_sample_, start});
    last_sample_ = sample;
    item.event.sample = sample;
    mixer_.Schedule(item.event);
  }
  taken_.clear();

  mixer_.Render(out, frames);
}

}  // namespace pc
