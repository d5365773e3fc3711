// The window's audio engine: events on their exact samples behind the
// fixed latency, whatever the buffer size, and no trouble without a device.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "audio_measure.h"
#include "machine/audio/realtime_audio.h"
#include "machine/audio/sound_events.h"
#include "machine/headless/headless_backend.h"
#include "machine/machine.h"
#include "machine/machine_facts.h"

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

  int64_t CallbackNs(int64_t k) const {
    return first_callback_ns + k * frames * pc::kNsPerSecond / pc::kAudioRate;
  }
  void RenderUntil(int64_t ns) {
    while (CallbackNs(callbacks) <= ns) RenderOne(CallbackNs(callbacks));
  }
  void RenderOne(int64_t now_ns) {
    std::vector<int16_t> buffer(frames);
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
      EXPECT_NEAR(FirstAtLeast(device.out, want - 40, kThreshold), want, 1)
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
  const uint8_t instrument[][2] = {{0x20, 0x20}, {0x40, 0x1B}, {0x60, 0xE6},
                                   {0x80, 0xF6}, {0x23, 0x20}, {0x43, 0x00},
                                   {0x63, 0xE6}, {0x83, 0xF3}};
  int64_t t = 30 * kMs;
  for (const auto& w : instrument) opl(t += 2 * kMs, w[0], w[1]);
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
  const std::vector<int16_t> offline =
      pc::RenderSamples(events, pc::kNsPerSecond * device.out.size() / pc::kAudioRate);
  ASSERT_EQ(offline.size(), device.out.size());
  EXPECT_GT(Peak(offline, 0, offline.size()), 3000);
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
  EXPECT_NEAR(FirstAtLeast(out, 0, kThreshold), want, 1);
}

TEST(RealtimeAudio, LateEventLandsAtTheStartOfTheNextBuffer) {
  pc::RealtimeAudio audio(256);
  Device device{audio, 256, 0};
  device.RenderUntil(100 * kMs);
  // Stamped 30 ms ago: its own sample has long gone out.
  const int64_t next_buffer = device.out.size();
  audio.Speaker(70 * kMs, pc::SpeakerDivisor(500));
  device.RenderOne(device.CallbackNs(device.callbacks));
  const int64_t onset = FirstAtLeast(device.out, 0, kThreshold);
  EXPECT_GE(onset, next_buffer);
  EXPECT_LE(onset, next_buffer + pc::SoundMixer::kLookaheadSamples + 1);
}

TEST(RealtimeAudio, ReanchorsWhenTheDeviceClockDrifts) {
  pc::RealtimeAudio audio(256);
  Device device{audio, 256, 0};
  device.RenderUntil(50 * kMs);
  EXPECT_EQ(audio.reanchors(), 0);
  // The device stalls for 100 ms (a suspended stream, a busy host) and
  // carries on from there: after 100 ms off the line, the line follows.
  device.first_callback_ns += 100 * kMs;
  device.RenderUntil(240 * kMs);
  EXPECT_EQ(audio.reanchors(), 0);
  device.RenderUntil(300 * kMs);
  EXPECT_EQ(audio.reanchors(), 1);
  // From then on events land at their latency from the new anchor.
  const int64_t stamp = 330 * kMs + 777;
  device.RenderUntil(stamp);
  audio.Speaker(stamp, pc::SpeakerDivisor(400));
  device.RenderUntil(400 * kMs);
  const int64_t want = [&] {
    for (int64_t s = 0;; ++s) {
      if (audio.SampleTimeNs(s) >= stamp) {
        return audio.SampleTimeNs(s) - stamp < stamp - audio.SampleTimeNs(s - 1)
                   ? s
                   : s - 1;
      }
    }
  }();
  EXPECT_NEAR(FirstAtLeast(device.out, 0, kThreshold), want, 1);
  EXPECT_EQ(audio.reanchors(), 1);
}

TEST(RealtimeAudio, WithoutRenderCallsTheQueueStaysBoundedAndKeepsTheState) {
  struct Case {
    const char* name;
    int last_divisor;
  };
  for (const Case c : {Case{"ends sounding", pc::SpeakerDivisor(500)},
                       Case{"ends silent", 0}}) {
    pc::RealtimeAudio audio(256);
    const auto start = std::chrono::steady_clock::now();
    int64_t t = 0;
    for (int i = 0; i < 100000; ++i) {
      audio.Speaker(t += 1000, pc::SpeakerDivisor(200 + i % 300));
      audio.OplWrite(t += 1000, 0xA0, static_cast<uint8_t>(i));
      EXPECT_LE(audio.queued(), pc::RealtimeAudio::kQueueCapacity);
    }
    audio.Speaker(t += 1000, c.last_divisor);
    const double seconds = std::chrono::duration<double>(
                               std::chrono::steady_clock::now() - start)
                               .count();
    EXPECT_LT(seconds, 2.0) << c.name;
    // A device that turns up late hears where the game got to.
    Device device{audio, 256, t + 1000};
    device.RenderUntil(device.first_callback_ns + 300 * kMs);
    const int64_t n = device.out.size();
    if (c.last_divisor) {
      EXPECT_NEAR(MeasurePitch(device.out, n / 2, n), 1193182.0 / c.last_divisor, 2.5)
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
  std::vector<int16_t> out;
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
  while (static_cast<int64_t>(out.size()) < pc::kAudioRate * 2) std::this_thread::yield();
  done.store(true);
  device.join();
  EXPECT_EQ(audio.reanchors(), 0);
  EXPECT_GT(Peak(out, 0, out.size()), 1000);
}

TEST(HeadlessWithoutAudio, SpeakerCallsNeedNoSink) {
  pc::ReplayScript script;
  std::string error;
  ASSERT_TRUE(pc::ParseReplayScript("glinter-replay 1\n1000 end\n", script, error));
  pc::HeadlessBackend backend(script);
  pc::Machine machine(pc::MachineConfig{}, &backend);
  backend.Attach(&machine);
  machine.SpeakerToneOn(500);
  machine.PortWrite(0x388, 0xB0);
  machine.PortWrite(0x389, 0x31);
  machine.SpeakerToneOff();
  EXPECT_EQ(machine.PortRead(0x388) & 0xE0, 0);
}

}  // namespace
}  // namespace sound_test
