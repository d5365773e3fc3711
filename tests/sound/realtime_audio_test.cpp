// The window's audio engine: events on their exact samples behind the
// fixed latency, whatever the buffer size, and no trouble without a device.
#include "machine/core/audio/realtime_audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "audio_measure.h"
#include "machine/core/audio/sound_events.h"
#include "machine/core/machine.h"
#include "machine/core/machine_facts.h"
#include "machine/core/opl2_registers.h"
#include "machine/core/speaker/band_limited_step.h"
#include "machine/headless/headless_backend.h"
#include "support/tone_instrument.h"

namespace sound_test {
namespace {

constexpr int kThreshold = static_cast<int>(0.3 * 0.25 * 32767);
constexpr int64_t kMs = 1000000;

// Drives a RealtimeAudio as a device would: callbacks every `frames`
// samples on the device's clock, the game's events handed over as their
// machine time passes.
struct Device {
  Device(pc::RealtimeAudio& a, int f, int64_t first)
      : audio(a), frames(f), first_callback_ns(first) {}
  pc::RealtimeAudio& audio;
  int frames;
  int64_t first_callback_ns;
  std::vector<int16_t> out;
  int64_t callbacks = 0;
  // A stall: the callbacks due from stall_at_ns on come stall_ns later.
  int64_t stall_at_ns = INT64_MAX;
  int64_t stall_ns = 0;

  int64_t CallbackNs(int64_t k) const {
    const int64_t on_time =
        first_callback_ns + k * frames * pc::kNsPerSecond / pc::kAudioRate;
    return on_time >= stall_at_ns ? on_time + stall_ns : on_time;
  }
  // The device time at which output sample `s` is handed over.
  int64_t SampleNs(int64_t s) const {
    return CallbackNs(s / frames) +
           (s % frames) * pc::kNsPerSecond / pc::kAudioRate;
  }
  void RenderUntil(int64_t ns) {
    while (CallbackNs(callbacks) <= ns) RenderOne(CallbackNs(callbacks));
  }
  void RenderOne(int64_t now_ns) {
    std::vector<int16_t> buffer(static_cast<size_t>(frames));
    audio.Render(buffer.data(), frames, now_ns);
    out.insert(out.end(), buffer.begin(), buffer.end());
    ++callbacks;
  }
};

TEST(RealtimeAudio, EventsLandOnTheirSampleWhateverTheBufferSize) {
  for (int frames : {64, 200, 256, 333, 512}) {
    pc::RealtimeAudio audio(frames);
    Device device{audio, frames, 7 * kMs};
    // Sample 0 plays machine time (first callback - latency).
    const int64_t zero_ns = device.first_callback_ns - audio.latency_ns();
    std::vector<int64_t> stamps;
    std::vector<int> divisors;
    for (int i = 0; i < 6; ++i) {
      stamps.push_back(40 * kMs + i * 37 * kMs + i * 12345);
      divisors.push_back(i % 2 == 0 ? pc::SpeakerDivisor(300 + 50 * i) : 0);
    }
    device.RenderUntil(0);
    for (size_t i = 0; i < stamps.size(); ++i) {
      device.RenderUntil(stamps[i]);
      audio.Speaker(stamps[i], divisors[i]);
    }
    device.RenderUntil(stamps.back() + 100 * kMs);
    EXPECT_LE(audio.latency_ns(), 25 * kMs);
    for (size_t i = 0; i < stamps.size(); i += 2) {
      const int64_t want = pc::AudioSampleAt(stamps[i] - zero_ns);
      EXPECT_NEAR(AsDouble(FirstAtLeast(device.out, want - 40, kThreshold)),
                  AsDouble(want), 1)
          << frames << " frames, tone " << i;
    }
    EXPECT_EQ(audio.reanchors(), 0);
  }
}

TEST(RealtimeAudio, SoundsExactlyLikeTheOfflineRendererBehindItsLatency) {
  // Speaker and card together: the same mixer, so the same samples.
  std::vector<pc::SoundEvent> events;
  auto opl = [&](int64_t t, uint8_t reg, uint8_t value) {
    events.push_back({pc::SoundEvent::Kind::kOpl, t, 0, reg, value});
  };
  int64_t t = 30 * kMs;
  for (const OplRegisterValue& w : testing_support::kToneInstrument) {
    opl(t += 2 * kMs, w.reg, w.value);
  }
  opl(t += 10 * kMs, 0xA0, 0xE2);
  opl(t += 10 * kMs, 0xB0, 0x31);
  events.push_back({pc::SoundEvent::Kind::kSpeaker, t + 5 * kMs, 2386, 0, 0});
  opl(t += 20 * kMs, 0xB0, 0x11);
  events.push_back({pc::SoundEvent::Kind::kSpeaker, t + 50 * kMs, 0, 0, 0});

  pc::RealtimeAudio audio(256);
  // Device clock starts so that sample 0 plays machine time 0.
  Device device{audio, 256, audio.latency_ns()};
  for (const pc::SoundEvent& e : events) {
    device.RenderUntil(e.t_ns);
    if (e.kind == pc::SoundEvent::Kind::kSpeaker) {
      audio.Speaker(e.t_ns, e.divisor);
    } else {
      audio.OplWrite(e.t_ns, e.reg, e.value);
    }
  }
  device.RenderUntil(400 * kMs);
  const std::vector<int16_t> offline = pc::RenderSamples(
      events, pc::kNsPerSecond * SampleCount(device.out) / pc::kAudioRate);
  ASSERT_EQ(offline.size(), device.out.size());
  EXPECT_GT(Peak(offline, 0, SampleCount(offline)), 3000);
  EXPECT_EQ(offline, device.out);
}

TEST(RealtimeAudio, LateCallbacksDoNotMoveTheLine) {
  // Callbacks jitter late by up to 4 ms, and the very first is the latest:
  // events still land on their samples by the device's true schedule.
  pc::RealtimeAudio audio(256);
  const int64_t buffer_ns = 256 * pc::kNsPerSecond / pc::kAudioRate;
  std::vector<int16_t> out;
  std::vector<int16_t> buffer(256);
  const int64_t stamp = 100 * kMs + 4321;
  bool sent = false;
  for (int64_t k = 0; k < 60; ++k) {
    const int64_t on_time = k * buffer_ns;
    const int64_t late = k == 0 ? 4 * kMs : (k * 7919) % (4 * kMs);
    if (!sent && on_time + late >= stamp) {
      audio.Speaker(stamp, pc::SpeakerDivisor(500));
      sent = true;
    }
    audio.Render(buffer.data(), 256, on_time + late);
    out.insert(out.end(), buffer.begin(), buffer.end());
  }
  EXPECT_EQ(audio.reanchors(), 0);
  const int64_t want = pc::AudioSampleAt(stamp + audio.latency_ns());
  EXPECT_NEAR(AsDouble(FirstAtLeast(out, 0, kThreshold)), AsDouble(want), 1);
}

TEST(RealtimeAudio, LateEventLandsAtTheStartOfTheNextBuffer) {
  pc::RealtimeAudio audio(256);
  Device device{audio, 256, 0};
  device.RenderUntil(100 * kMs);
  // Stamped 30 ms ago: its own sample has long gone out.
  const int64_t next_buffer = SampleCount(device.out);
  audio.Speaker(70 * kMs, pc::SpeakerDivisor(500));
  device.RenderOne(device.CallbackNs(device.callbacks));
  const int64_t onset = FirstAtLeast(device.out, 0, kThreshold);
  EXPECT_GE(onset, next_buffer);
  EXPECT_LE(onset, next_buffer + pc::SoundMixer::kLookaheadSamples + 1);
}

TEST(RealtimeAudio, FollowsADeviceClockThatRunsAhead) {
  pc::RealtimeAudio audio(256);
  Device device{audio, 256, 0};
  device.RenderUntil(50 * kMs);
  EXPECT_EQ(audio.reanchors(), 0);
  // From now on the callbacks come 100 ms earlier than the line expects
  // (as if the device's clock had stepped back): the output runs ahead,
  // and after 100 ms ahead the line follows it.
  device.first_callback_ns -= 100 * kMs;
  device.RenderUntil(40 * kMs);
  EXPECT_EQ(audio.reanchors(), 0);
  device.RenderUntil(100 * kMs);
  EXPECT_EQ(audio.reanchors(), 1);
  // From then on events land at their latency from the new anchor.
  const int64_t stamp = 130 * kMs + 777;
  device.RenderUntil(stamp);
  audio.Speaker(stamp, pc::SpeakerDivisor(400));
  device.RenderUntil(200 * kMs);
  const int64_t want = [&] {
    for (int64_t s = 0;; ++s) {
      if (audio.SampleTimeNs(s) >= stamp) {
        return audio.SampleTimeNs(s) - stamp < stamp - audio.SampleTimeNs(s - 1)
                   ? s
                   : s - 1;
      }
    }
  }();
  EXPECT_NEAR(AsDouble(FirstAtLeast(device.out, 0, kThreshold)), AsDouble(want),
              1);
  EXPECT_EQ(audio.reanchors(), 1);
}

// The stretches of `s` that sound: runs of samples at or above the
// threshold, gaps shorter than a millisecond (a square wave's edges)
// bridged.
struct SoundingRun {
  int64_t first, end;
  double Ms() const { return AsDouble(end - first) * 1000.0 / pc::kAudioRate; }
};
std::vector<SoundingRun> SoundingRuns(const std::vector<int16_t>& s) {
  std::vector<SoundingRun> runs;
  const int64_t bridge = pc::kAudioRate / 1000;
  for (int64_t i = 0; i < static_cast<int64_t>(s.size()); ++i) {
    if (std::abs(s[static_cast<size_t>(i)]) < kThreshold) continue;
    if (!runs.empty() && i - runs.back().end <= bridge) {
      runs.back().end = i + 1;
    } else {
      runs.push_back({i, i + 1});
    }
  }
  return runs;
}

struct Tone {
  int64_t on_ns, off_ns;
};

// Plays `tones` through a 256-frame device that stalls for `stall_ns` from
// `stall_at_ns` on. When the whole process stalls, the game stamps nothing
// while it stands: an event due in the stall comes when it ends, and the
// game's later events keep their distance from it. Returns the tones as
// the game stamped them, and leaves what the device received in `device`.
std::vector<Tone> PlayThroughStall(Device& device, std::vector<Tone> tones,
                                   int64_t stall_at_ns, int64_t stall_ns,
                                   bool whole_process, int64_t end_ns) {
  device.stall_at_ns = stall_at_ns;
  device.stall_ns = stall_ns;
  int64_t shift = 0;
  auto stamp = [&](int64_t t) {
    t += shift;
    if (whole_process && t >= stall_at_ns && t < stall_at_ns + stall_ns) {
      shift += stall_at_ns + stall_ns - t;
      t = stall_at_ns + stall_ns;
    }
    return t;
  };
  for (Tone& tone : tones) {
    tone.on_ns = stamp(tone.on_ns);
    device.RenderUntil(tone.on_ns);
    device.audio.Speaker(tone.on_ns, pc::SpeakerDivisor(500));
    tone.off_ns = stamp(tone.off_ns);
    device.RenderUntil(tone.off_ns);
    device.audio.Speaker(tone.off_ns, 0);
  }
  device.RenderUntil(end_ns);
  return tones;
}

TEST(RealtimeAudio, AStallDelaysSoundsButNeverShortensThem) {
  // A 500 ms tone with the stall 100 ms into it, a 200 ms tone 200 ms
  // after it, and one long after, when all is quiet again.
  const std::vector<Tone> tones = {{100 * kMs, 600 * kMs},
                                   {800 * kMs, 1000 * kMs},
                                   {5000 * kMs, 5300 * kMs}};
  for (bool whole_process : {false, true}) {
    for (int64_t stall_ms : {50, 120, 300, 600, 1000, 2000}) {
      SCOPED_TRACE(testing::Message() << (whole_process ? "process" : "device")
                                      << " stall of " << stall_ms << " ms");
      pc::RealtimeAudio audio(256);
      Device device{audio, 256, 0};
      const std::vector<Tone> stamped = PlayThroughStall(
          device, tones, 200 * kMs, stall_ms * kMs, whole_process, 9000 * kMs);
      const std::vector<SoundingRun> runs = SoundingRuns(device.out);
      ASSERT_EQ(runs.size(), tones.size());
      for (size_t i = 0; i < runs.size(); ++i) {
        const double want_ms =
            AsDouble(stamped[i].off_ns - stamped[i].on_ns) / 1e6;
        EXPECT_NEAR(runs[i].Ms(), want_ms, 1.0) << "tone " << i;
      }
      // The silence between the first two keeps at least half its length.
      const double gap_ms =
          AsDouble(runs[1].first - runs[0].end) * 1000.0 / pc::kAudioRate;
      EXPECT_GE(gap_ms,
                AsDouble(stamped[1].on_ns - stamped[0].off_ns) / 2e6 - 1.0);
      // Once quiet, the engine is back on its line: the last tone is heard
      // its latency after the game made it.
      const int64_t heard_ns = device.SampleNs(runs[2].first);
      EXPECT_NEAR(AsDouble(heard_ns - stamped[2].on_ns),
                  AsDouble(audio.latency_ns()), AsDouble(kMs));
    }
  }
}

TEST(RealtimeAudio, AfterAStallBeyondTheBoundSoundsAreDroppedWhole) {
  // The device stalls for 6 s, 100 ms into a 500 ms tone, while the game
  // goes on with a 200 ms tone every half second; then one more tone.
  std::vector<Tone> tones = {{100 * kMs, 600 * kMs}};
  for (int64_t t = 1000 * kMs; t < 6000 * kMs; t += 500 * kMs) {
    tones.push_back({t, t + 200 * kMs});
  }
  tones.push_back({7000 * kMs, 7300 * kMs});
  const int64_t stall_ns = pc::RealtimeAudio::kMaxStallNs + 1000 * kMs;
  pc::RealtimeAudio audio(256);
  Device device{audio, 256, 0};
  PlayThroughStall(device, tones, 200 * kMs, stall_ns, false, 8000 * kMs);
  // The tone the stall cut into plays whole, late; the ones made during
  // the stall are gone; the next plays whole, back on the line.
  const std::vector<SoundingRun> runs = SoundingRuns(device.out);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NEAR(runs[0].Ms(), 500.0, 1.0);
  EXPECT_NEAR(runs[1].Ms(), 300.0, 1.0);
  EXPECT_NEAR(AsDouble(device.SampleNs(runs[1].first) - 7000 * kMs),
              AsDouble(audio.latency_ns()), AsDouble(kMs));
}

// (What the calls cost the game thread meanwhile is a figure of
// bench_audio_latency, not a test.)
TEST(RealtimeAudio, WithoutRenderCallsTheQueueStaysBoundedAndKeepsTheState) {
  struct Case {
    const char* name;
    int last_divisor;
  };
  for (const Case c : {Case{"ends sounding", pc::SpeakerDivisor(500)},
                       Case{"ends silent", 0}}) {
    pc::RealtimeAudio audio(256);
    int64_t t = 0;
    for (int i = 0; i < 100000; ++i) {
      audio.Speaker(t += 1000, pc::SpeakerDivisor(200 + i % 300));
      audio.OplWrite(t += 1000, 0xA0, static_cast<uint8_t>(i));
      EXPECT_LE(audio.queued(), pc::RealtimeAudio::kQueueCapacity);
    }
    audio.Speaker(t += 1000, c.last_divisor);
    // A device that turns up late hears where the game got to.
    Device device{audio, 256, t + 1000};
    device.RenderUntil(device.first_callback_ns + 300 * kMs);
    const int64_t n = SampleCount(device.out);
    if (c.last_divisor) {
      EXPECT_NEAR(MeasurePitch(device.out, n / 2, n),
                  1193182.0 / c.last_divisor, 2.5)
          << c.name;
    } else {
      EXPECT_LT(Peak(device.out, n / 2, n), 100) << c.name;
    }
  }
}

TEST(RealtimeAudio, GameAndAudioThreadsTogether) {
  pc::RealtimeAudio audio(256);
  std::atomic<bool> done{false};
  std::atomic<int64_t> clock{0};
  // The device thread alone touches `out` until it is joined; the game
  // thread follows its progress through `rendered`.
  std::vector<int16_t> out;
  std::atomic<int64_t> rendered{0};
  std::thread device([&] {
    std::vector<int16_t> buffer(256);
    int64_t k = 0;
    while (!done.load()) {
      const int64_t now = k * 256 * pc::kNsPerSecond / pc::kAudioRate;
      if (now > clock.load()) {
        std::this_thread::yield();
        continue;
      }
      audio.Render(buffer.data(), 256, now);
      out.insert(out.end(), buffer.begin(), buffer.end());
      rendered.store(static_cast<int64_t>(out.size()));
      ++k;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    const int64_t t = i * kMs;
    clock.store(t);
    audio.Speaker(t, i % 2 ? 0 : pc::SpeakerDivisor(300));
    audio.OplWrite(t, 0xA0, static_cast<uint8_t>(i));
  }
  clock.store(3000 * kMs);
  while (rendered.load() < pc::kAudioRate * 2) std::this_thread::yield();
  done.store(true);
  device.join();
  EXPECT_EQ(audio.reanchors(), 0);
  EXPECT_GT(Peak(out, 0, SampleCount(out)), 1000);
}

// After long exact silence the audio thread sleeps (no callback work, no
// wakes) until the game's next sound, and never while a sound still rings;
// the sound that wakes it keeps the fixed latency.
TEST(RealtimeAudio, SleepsInLongSilenceAndWakesForTheNextSound) {
  struct Case {
    std::string name;
    std::function<void(pc::RealtimeAudio&, int64_t)>
        sound;  // ends at its stamp
  };
  const int64_t kSecond = pc::kNsPerSecond;
  const Case cases[] = {
      {"speaker tone",
       [](pc::RealtimeAudio& audio, int64_t end) {
         audio.Speaker(end - 250 * kMs, pc::SpeakerDivisor(300));
         audio.Speaker(end, 0);
       }},
      // The game's struck FM note: it rings for seconds after its key-off.
      {"FM note",
       [](pc::RealtimeAudio& audio, int64_t end) {
         for (const OplRegisterValue& w : testing_support::kToneInstrument) {
           audio.OplWrite(end - 250 * kMs, w.reg, w.value);
         }
         audio.OplWrite(end - 250 * kMs, 0xA0, 151);
         audio.OplWrite(end - 250 * kMs, 0xB0, 0x31);
         audio.OplWrite(end, 0xB0, 0x11);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::RealtimeAudio audio(256);
    Device device{audio, 256, 0};
    const int64_t end = 500 * kMs;
    device.RenderUntil(end - 250 * kMs);
    c.sound(audio, end);
    while (!audio.SleepDue()) {
      ASSERT_LT(device.CallbackNs(device.callbacks), end + 60 * kSecond);
      device.RenderOne(device.CallbackNs(device.callbacks));
    }
    // Due two seconds after the last sample that sounded, and soon after
    // that (the speaker's high-pass settles within two seconds).
    EXPECT_GT(Peak(device.out, 0, SampleCount(device.out)), 1000);
    int64_t last = SampleCount(device.out) - 1;
    while (last > 0 && device.out[static_cast<size_t>(last)] == 0) --last;
    const int64_t due_after =
        device.CallbackNs(device.callbacks) - device.SampleNs(last);
    EXPECT_GE(due_after, pc::RealtimeAudio::kSleepAfterSilenceNs);
    EXPECT_LE(due_after, 4 * kSecond);

    // Kept awake (the device is being paused or closed), it does not sleep.
    audio.KeepAwake(true);
    EXPECT_FALSE(audio.SleepWhileSilent());
    audio.KeepAwake(false);

    // Asleep until the game's next sound.
    bool slept = false;
    std::thread sleeper([&] { slept = audio.SleepWhileSilent(); });
    while (!audio.sleeping()) std::this_thread::yield();
    const int64_t stamp = end + 90 * kSecond + 12345;
    audio.Speaker(stamp, pc::SpeakerDivisor(500));
    sleeper.join();
    EXPECT_TRUE(slept);
    // The device's next callback comes 3 ms after the stamp, on its own
    // clock: the tone is handed to it the fixed latency after its stamp.
    const int64_t next =
        device.callbacks * device.frames * pc::kNsPerSecond / pc::kAudioRate;
    device.first_callback_ns = stamp + 3 * kMs - next;
    const int64_t woke_at = SampleCount(device.out);
    device.RenderUntil(stamp + 100 * kMs);
    const int64_t onset = FirstAtLeast(device.out, woke_at, kThreshold);
    // Exact silence up to the tone's band-limited edge: no click.
    ASSERT_GE(onset, woke_at + pc::StepBuffer::kHalfWidth);
    EXPECT_EQ(Peak(device.out, woke_at, onset - pc::StepBuffer::kHalfWidth), 0);
    EXPECT_NEAR(AsDouble(device.SampleNs(onset) - stamp),
                AsDouble(audio.latency_ns()),
                2.0 * pc::kNsPerSecond / pc::kAudioRate);
  }
}

TEST(HeadlessWithoutAudio, SpeakerCallsNeedNoSink) {
  pc::ReplayScript script;
  std::string error;
  ASSERT_TRUE(
      pc::ParseReplayScript("glinter-replay 1\n1000 end\n", script, error));
  pc::HeadlessBackend backend(script);
  pc::Machine machine(pc::MachineConfig{}, &backend);
  machine.SpeakerToneOn(500);
  machine.PortWrite(pc::kOplIndexPort, pc::kOplKeyOnBlockFrequencyHigh);
  machine.PortWrite(pc::kOplDataPort, 0x31);
  machine.SpeakerToneOff();
  EXPECT_EQ(machine.PortRead(pc::kOplIndexPort) & pc::kOplStatusFlags, 0);
}

}  // namespace
}  // namespace sound_test
