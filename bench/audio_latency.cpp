// Audio figures: output latency of the real-time engine (a tone-on call to
// its first audible sample), also for the first tone after the audio
// thread has slept through a long silence, the timing error of events in
// rendered audio, and the CPU that rendering costs per second of audio.
// Each as a line for people and as figures named "audio_latency.<...>".
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "figures.h"
#include "machine/core/audio/realtime_audio.h"
#include "machine/core/audio/sound_events.h"
#include "machine/core/machine_facts.h"
#include "machine/core/opl2_registers.h"
#include "support/tone_instrument.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kThreshold = static_cast<int>(0.3 * 0.25 * 32767);

int64_t FirstAudible(const std::vector<int16_t>& s, int64_t from) {
  for (int64_t i = std::max<int64_t>(from, 0);
       i < static_cast<int64_t>(s.size()); ++i) {
    if (std::abs(s[static_cast<size_t>(i)]) >= kThreshold) return i;
  }
  return -1;
}

struct Stats {
  std::vector<double> v;
  void Add(double x) { v.push_back(x); }
  double Mean() const {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
  }
  double Max() const {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
  }
  double Min() const {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
  }
};

// A device thread on the real clock: a callback every `frames` samples;
// what it renders is heard one buffer later (the device's own queue). The
// game thread switches a tone on and off at random moments.
void RealtimeLatency(int frames) {
  pc::RealtimeAudio audio(frames);
  const auto start = Clock::now();
  auto machine_ns = [&] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() -
                                                                start)
        .count();
  };
  const int64_t buffer_ns = frames * pc::kNsPerSecond / pc::kAudioRate;
  std::vector<int16_t> out;
  std::vector<int64_t> callback_ns;     // machine time of each callback
  std::vector<int64_t> buffer_time_ns;  // what its first sample plays
  out.reserve(pc::kAudioRate * 8);
  std::atomic<bool> done{false};
  std::thread device([&] {
    std::vector<int16_t> buffer(static_cast<size_t>(frames));
    int64_t k = 0;
    while (!done.load()) {
      std::this_thread::sleep_until(start +
                                    std::chrono::nanoseconds(k * buffer_ns));
      const int64_t now = machine_ns();
      audio.Render(buffer.data(), frames, now);
      callback_ns.push_back(now);
      buffer_time_ns.push_back(audio.SampleTimeNs(k * frames));
      out.insert(out.end(), buffer.begin(), buffer.end());
      ++k;
    }
  });
  std::mt19937 random(7);
  std::vector<int64_t> stamps;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(
        std::chrono::microseconds(40000 + random() % 30000));
    const int64_t t = machine_ns();
    audio.Speaker(t, pc::SpeakerDivisor(440));
    stamps.push_back(t);
    std::this_thread::sleep_for(
        std::chrono::microseconds(30000 + random() % 20000));
    audio.Speaker(machine_ns(), 0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  done.store(true);
  device.join();

  Stats heard_ms, error_samples;
  for (int64_t t : stamps) {
    // The buffer that the engine placed this stamp in (by its anchor of
    // that moment), and the sample in it.
    int64_t want = -1;
    for (size_t k = 0; k < buffer_time_ns.size(); ++k) {
      const int64_t offset =
          (t - buffer_time_ns[k]) * pc::kAudioRate / pc::kNsPerSecond;
      if (offset < frames) {
        want = static_cast<int64_t>(k) * frames + std::max<int64_t>(offset, 0);
        break;
      }
    }
    const int64_t got = FirstAudible(out, want - 200);
    if (want < 0 || got < 0) continue;
    error_samples.Add(static_cast<double>(std::llabs(got - want)));
    const int64_t k = got / frames;
    const int64_t heard =
        callback_ns[static_cast<size_t>(k)] + buffer_ns +
        (got - k * frames) * pc::kNsPerSecond / pc::kAudioRate;
    heard_ms.Add(static_cast<double>(heard - t) / 1e6);
  }
  std::printf(
      "real-time, %3d-frame buffers: tone-on to audible %.2f ms mean "
      "(%.2f..%.2f), engine latency %.2f ms, timing error max %.0f samples, "
      "re-anchors %d\n",
      frames, heard_ms.Mean(), heard_ms.Min(), heard_ms.Max(),
      static_cast<double>(audio.latency_ns()) / 1e6, error_samples.Max(),
      audio.reanchors());
  const std::string name =
      "audio_latency.realtime_" + std::to_string(frames) + ".";
  bench::Figure(name + "audible_mean", heard_ms.Mean(), "ms");
  bench::Figure(name + "audible_min", heard_ms.Min(), "ms");
  bench::Figure(name + "audible_max", heard_ms.Max(), "ms");
  bench::Figure(name + "engine_latency",
                static_cast<double>(audio.latency_ns()) / 1e6, "ms");
  bench::Figure(name + "timing_error_max", error_samples.Max(), "samples");
  bench::Figure(name + "reanchors", audio.reanchors(), "count");
}

// The first tone after a silence long enough for the audio thread to
// sleep: a device thread on the real clock (callbacks every 256 frames,
// restarting from its wake like a device that ran dry), and a game thread
// that stays silent for 5 s before each tone. Prints the time from the
// tone-on call to the callback that hands its first audible sample to the
// device, plus that sample's place in the buffer (what the device has
// received), and to audible (one buffer later, the device's own queue).
void LatencyAfterSleep() {
  constexpr int kFrames = 256;
  constexpr int kTones = 5;
  pc::RealtimeAudio audio(kFrames);
  const auto start = Clock::now();
  auto machine_ns = [&] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() -
                                                                start)
        .count();
  };
  const int64_t buffer_ns = kFrames * pc::kNsPerSecond / pc::kAudioRate;
  struct Buffer {
    int64_t callback_ns;
    std::vector<int16_t> samples;
  };
  std::vector<Buffer> buffers;
  std::atomic<bool> done{false};
  std::atomic<int> sleeps{0};
  std::thread device([&] {
    int64_t next = 0;
    while (!done.load()) {
      std::this_thread::sleep_until(start + std::chrono::nanoseconds(next));
      if (audio.SleepWhileSilent()) {
        sleeps.fetch_add(1);
        next = machine_ns();
      }
      Buffer b{machine_ns(), std::vector<int16_t>(kFrames)};
      audio.Render(b.samples.data(), kFrames, b.callback_ns);
      buffers.push_back(std::move(b));
      next += buffer_ns;
    }
  });
  std::vector<int64_t> stamps;
  for (int i = 0; i < kTones; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    const int64_t t = machine_ns();
    audio.Speaker(t, pc::SpeakerDivisor(440));
    stamps.push_back(t);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    audio.Speaker(machine_ns(), 0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  audio.KeepAwake(true);
  done.store(true);
  device.join();
  Stats to_device_ms, heard_ms;
  size_t k = 0;
  for (int64_t t : stamps) {
    for (; k < buffers.size(); ++k) {
      if (buffers[k].callback_ns < t) continue;
      const std::vector<int16_t>& s = buffers[k].samples;
      const int64_t at = FirstAudible(s, 0);
      if (at < 0) continue;
      const int64_t handed =
          buffers[k].callback_ns + at * pc::kNsPerSecond / pc::kAudioRate;
      to_device_ms.Add(static_cast<double>(handed - t) / 1e6);
      heard_ms.Add(static_cast<double>(handed + buffer_ns - t) / 1e6);
      break;
    }
  }
  std::printf(
      "real-time, first tone after the audio thread slept (%d sleeps, %zu "
      "tones): to the device %.2f ms mean (%.2f..%.2f), audible %.2f ms mean "
      "(max %.2f)\n",
      sleeps.load(), to_device_ms.v.size(), to_device_ms.Mean(),
      to_device_ms.Min(), to_device_ms.Max(), heard_ms.Mean(), heard_ms.Max());
  bench::Figure("audio_latency.after_sleep.sleeps", sleeps.load(), "count");
  bench::Figure("audio_latency.after_sleep.tones",
                static_cast<double>(to_device_ms.v.size()), "count");
  bench::Figure("audio_latency.after_sleep.to_device_mean", to_device_ms.Mean(),
                "ms");
  bench::Figure("audio_latency.after_sleep.to_device_max", to_device_ms.Max(),
                "ms");
  bench::Figure("audio_latency.after_sleep.audible_mean", heard_ms.Mean(),
                "ms");
  bench::Figure("audio_latency.after_sleep.audible_max", heard_ms.Max(), "ms");
}

void OfflineTimingError() {
  std::mt19937_64 random(11);
  std::vector<pc::SoundEvent> events;
  std::vector<int64_t> on_stamps;
  int64_t t = 10000000;
  for (int i = 0; i < 200; ++i) {
    t += 20000000 + static_cast<int64_t>(random() % 20000000);
    events.push_back(
        {pc::SoundEvent::Kind::kSpeaker, t, pc::SpeakerDivisor(100 + i), 0, 0});
    on_stamps.push_back(t);
    t += 20000000 + static_cast<int64_t>(random() % 20000000);
    events.push_back({pc::SoundEvent::Kind::kSpeaker, t, 0, 0, 0});
  }
  const std::vector<int16_t> s = pc::RenderSamples(events, t + 100000000);
  Stats error;
  for (int64_t stamp : on_stamps) {
    const int64_t want = pc::AudioSampleAt(stamp);
    error.Add(
        static_cast<double>(std::llabs(FirstAudible(s, want - 100) - want)));
  }
  std::printf(
      "offline: %zu tone-on events, timing error max %.0f samples, mean %.3f\n",
      on_stamps.size(), error.Max(), error.Mean());
  bench::Figure("audio_latency.offline.timing_error_max", error.Max(),
                "samples");
  bench::Figure("audio_latency.offline.timing_error_mean", error.Mean(),
                "samples");
}

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The CPU of rendering `seconds` of the sound `events` make: figure
// audio_latency.cpu.<key>, `name` for people.
void CpuCost(const char* key, const char* name,
             const std::vector<pc::SoundEvent>& events, int seconds) {
  pc::RealtimeAudio audio(256);
  for (const pc::SoundEvent& e : events) {
    if (e.kind == pc::SoundEvent::Kind::kSpeaker) {
      audio.Speaker(e.t_ns, e.divisor);
    } else {
      audio.OplWrite(e.t_ns, e.reg, e.value);
    }
  }
  std::vector<int16_t> buffer(256);
  const int64_t buffers = int64_t{seconds} * pc::kAudioRate / 256;
  const double before = CpuSeconds();
  for (int64_t k = 0; k < buffers; ++k) {
    audio.Render(buffer.data(), 256,
                 k * 256 * pc::kNsPerSecond / pc::kAudioRate);
  }
  const double used = CpuSeconds() - before;
  std::printf("cpu, %-34s %.3f ms per second of audio (%.3f%% of a core)\n",
              name, used * 1000 / seconds, used * 100 / seconds);
  bench::Figure(std::string("audio_latency.cpu.") + key, used * 100 / seconds,
                "%core");
}

// What an event costs the game thread while no device takes any audio
// (no device yet, or a stalled one): the queue stays bounded, so this must
// stay a small constant however long the game goes on.
void CostWithoutDevice() {
  pc::RealtimeAudio audio(256);
  constexpr int kPairs = 100000;
  int64_t t = 0;
  const double before = CpuSeconds();
  for (int i = 0; i < kPairs; ++i) {
    audio.Speaker(t += 1000, pc::SpeakerDivisor(200 + i % 300));
    audio.OplWrite(t += 1000, 0xA0, static_cast<uint8_t>(i));
  }
  const double used = CpuSeconds() - before;
  std::printf(
      "no device: %d events in %.1f ms of CPU, %.3f us each, %zu queued\n",
      2 * kPairs, used * 1000, used * 1e6 / (2 * kPairs), audio.queued());
  bench::Figure("audio_latency.no_device.cost_per_event",
                used * 1e6 / (2 * kPairs), "us");
  bench::Figure("audio_latency.no_device.queued",
                static_cast<double>(audio.queued()), "events");
}

}  // namespace

int main() {
  for (int frames : {128, 256, 512}) RealtimeLatency(frames);
  LatencyAfterSleep();
  OfflineTimingError();
  CostWithoutDevice();

  using K = pc::SoundEvent::Kind;
  std::vector<pc::SoundEvent> silent;
  CpuCost("silence", "silence (the game idles):", silent, 60);
  CpuCost("speaker_held", "speaker tone held:",
          {{K::kSpeaker, 0, pc::SpeakerDivisor(300), 0, 0}}, 60);
  // The game's instrument, keyed on: struck, it decays and releases as the
  // game's note does; held, with its sustain level at full (0), it sounds
  // on at full volume.
  std::vector<pc::SoundEvent> fm_struck, fm_held;
  for (const OplRegisterValue& w : testing_support::kToneInstrument) {
    fm_struck.push_back({K::kOpl, 0, 0, w.reg, w.value});
    const bool sustain = (w.reg & 0xF0) == pc::kOplSustainRelease;
    fm_held.push_back(
        {K::kOpl, 0, 0, w.reg,
         static_cast<uint8_t>(sustain ? w.value & 0x0F : w.value)});
  }
  for (std::vector<pc::SoundEvent>* note : {&fm_held, &fm_struck}) {
    note->push_back({K::kOpl, 0, 0, 0xA0, 0xE2});
    note->push_back({K::kOpl, 0, 0, 0xB0, 0x31});
  }
  CpuCost("fm_held", "FM note held:", fm_held, 60);
  fm_struck.push_back({K::kOpl, 20000000, 0, 0xB0, 0x11});
  CpuCost("fm_struck", "FM note struck, then idle:", fm_struck, 60);
  return 0;
}
