// The master volume and mute, measured on what the audio device receives
// (SDL's disk audio driver writes it to a file).
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "machine/window/window_audio.h"
#include "support/test_machine.h"
#include "support/window_test_support.h"

namespace {

using testing_support::TempFolder;

// Plays a steady 500 Hz speaker tone at the level given until the device
// has received 0.4 s of sound, and returns the RMS of what it received
// past its start (-1 when SDL's disk audio driver is not there).
double DeviceRms(const std::string& folder, int volume, bool mute) {
  const std::string raw = folder + "/device.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  std::atomic<int64_t> now{0};
  {
    pc::window::WindowAudio audio;
    std::string error;
    if (!audio.Open([&] { return now.load(); }, "", false, error)) return -1;
    audio.SetLevel(volume, mute);
    audio.Sink()->Speaker(0, 1193182 / 500);
    // The disk driver paces itself like a device; the engine's clock
    // follows the host's meanwhile.
    const auto start = std::chrono::steady_clock::now();
    const bool received = window_testing::WaitFor(
        [&] {
          now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now() - start)
                    .count();
          std::error_code ignored;
          return std::filesystem::file_size(raw, ignored) >=
                 48000u * 2 * 4 / 10 + 4096;  // past stdio's buffer
        },
        window_testing::kHangMs, 2);
    audio.Close();
    if (!received) return -2;
  }
  std::stringstream bytes;
  bytes << std::ifstream(raw, std::ios::binary).rdbuf();
  const std::string data = bytes.str();
  const size_t samples = data.size() / 2;
  if (samples < 9600) return -2;
  double sum = 0;
  size_t n = 0;
  // Past the engine's latency and the tone's first edge.
  for (size_t i = samples / 2; i < samples; ++i) {
    const int16_t v =
        static_cast<int16_t>(static_cast<uint8_t>(data[2 * i]) |
                             (static_cast<uint8_t>(data[2 * i + 1]) << 8));
    sum += static_cast<double>(v) * v;
    ++n;
  }
  return std::sqrt(sum / static_cast<double>(n));
}

TEST(MasterVolume, ScalesWhatTheDeviceReceives) {
  TempFolder folder;
  const double full = DeviceRms(folder.path(), 100, false);
  if (full == -1) GTEST_SKIP() << "SDL's disk audio driver is not available";
  ASSERT_GT(full, 0) << "the device received no sound";
  // The speaker's square wave at -12 dBFS.
  EXPECT_NEAR(20 * std::log10(full / 32767.0), -12.0, 0.5);
  const double half = DeviceRms(folder.path(), 50, false);
  EXPECT_NEAR(20 * std::log10(half / full), -12.0, 0.5);
  EXPECT_EQ(DeviceRms(folder.path(), 100, true), 0.0);
  EXPECT_EQ(DeviceRms(folder.path(), 0, false), 0.0);
}

TEST(VolumeGain, IsTheSquareOfTheFraction) {
  EXPECT_FLOAT_EQ(pc::window::VolumeGain(100, false), 1.0f);
  EXPECT_FLOAT_EQ(pc::window::VolumeGain(50, false), 0.25f);
  EXPECT_FLOAT_EQ(pc::window::VolumeGain(100, true), 0.0f);
  EXPECT_FLOAT_EQ(pc::window::VolumeGain(250, false), 1.0f);
}

}  // namespace
