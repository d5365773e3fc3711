// The window's device rests in silence and comes back with the next
// sound, on SDL's disk audio driver (what the device receives goes to a
// file, which each open starts afresh): the device closes after the
// engine's stretch of silence, the next tone opens it again, and that
// tone plays whole, at its pitch and for its length.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/core/machine_facts.h"
#include "machine/window/window_audio.h"
#include "sound/audio_measure.h"
#include "support/test_machine.h"
#include "support/window_test_support.h"

namespace {

using pc::window::WindowAudio;
using testing_support::TempFolder;
using window_testing::WaitFor;

constexpr int kThreshold = static_cast<int>(0.3 * 0.25 * 32767);

int64_t HostNs(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now() - start)
      .count();
}

std::vector<int16_t> DeviceSamples(const std::string& path) {
  const std::string bytes = window_testing::ReadText(path);
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                             (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return samples;
}

TEST(WindowAudioRest, SilenceClosesTheDeviceAndTheNextToneOpensItWhole) {
  TempFolder folder;
  const std::string raw = folder.path() + "/device.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  const auto start = std::chrono::steady_clock::now();
  WindowAudio audio;
  std::string message;
  if (!audio.Open([&] { return HostNs(start); }, "", false, message)) {
    GTEST_SKIP() << "SDL's disk audio driver is not available";
  }
  EXPECT_EQ(message, "");
  EXPECT_EQ(audio.driver(), "disk");
  pc::AudioSink* sink = audio.Sink();
  sink->Speaker(HostNs(start), pc::SpeakerDivisor(500));
  sink->Speaker(HostNs(start) + 50'000'000, 0);
  // The engine's stretch of silence closes the device.
  ASSERT_TRUE(
      WaitFor([&] { return audio.state() == WindowAudio::State::kResting; }));
  EXPECT_TRUE(audio.engine()->parked());

  // The next tone opens it; it plays whole: 200 ms of 400 Hz.
  const int64_t on = HostNs(start);
  sink->Speaker(on, pc::SpeakerDivisor(400));
  sink->Speaker(on + 200'000'000, 0);
  ASSERT_TRUE(
      WaitFor([&] { return audio.state() == WindowAudio::State::kPlaying; }));
  // Until it has been received and the device rests again.
  ASSERT_TRUE(
      WaitFor([&] { return audio.state() == WindowAudio::State::kResting; }));
  audio.Close();
  const std::vector<int16_t> s = DeviceSamples(raw);
  const int64_t first = sound_test::FirstAtLeast(s, 0, kThreshold);
  ASSERT_GE(first, 0) << "the tone after the rest never reached the device";
  const int64_t last =
      sound_test::LastAtLeast(s, sound_test::SampleCount(s), kThreshold);
  EXPECT_NEAR(sound_test::AsDouble(last - first), 0.2 * pc::kAudioRate, 48);
  EXPECT_NEAR(sound_test::MeasurePitch(s, first + 480, last - 480), 400, 2);
}

}  // namespace
