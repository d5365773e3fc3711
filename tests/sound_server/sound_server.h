// A real sound server for the tests and benchmarks, from Debian's packages,
// on a null sink (no hardware): PulseAudio, or PipeWire with WirePlumber
// and its PulseAudio face (pipewire-pulse), each in a private runtime
// folder of its own, so that servers side by side never meet. Clients
// started with Env() reach only this server.
//
// Everything here waits on what the server says (pactl's answers, its
// event stream, the bytes a recording receives), never on the clock; the
// waits are bounded only to fail a hung test.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "window/xvfb_display.h"

namespace sound_server {

// The sink every server here plays to, and its monitor.
constexpr const char* kSinkName = "glinter_null";
constexpr const char* kMonitorName = "glinter_null.monitor";

enum class Kind { kPulseAudio, kPipeWire };

class SoundServer {
 public:
  // `folder` is the server's own (made if missing): runtime folder, home,
  // configuration and the processes' output.
  SoundServer(Kind kind, const std::string& folder);
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // Whether the server's programs are installed (a test skips without).
  bool Installed() const;
  // Starts the server and returns once it says the null sink is its
  // default; false (and every process stopped) when it never does.
  bool Start();
  // Stops every process of the server (SIGTERM, then waits for each).
  void Stop();
  // The environment that sends a client to this server ("NAME=value").
  std::vector<std::string> Env() const;
  // Runs `pactl ARGS` against the server; its standard output.
  std::string Pactl(const std::string& args) const;
  // The processes that make the server (for their CPU figures).
  std::vector<pid_t> Pids() const;
  // Why Start failed: the processes' own last words.
  std::string Log() const;
  const std::string& folder() const { return folder_; }
  Kind kind() const { return kind_; }

 private:
  std::unique_ptr<window_testing::Child> Spawn(
      const std::string& name, const std::vector<std::string>& argv);

  Kind kind_;
  std::string folder_;
  std::vector<std::unique_ptr<window_testing::Child>> processes_;
  std::vector<std::string> names_;
  int starts_ = 0;
};

// Records what the server's null sink plays, from its monitor (parec),
// 48 kHz mono signed 16-bit, from Start() on.
class MonitorRecording {
 public:
  MonitorRecording(const SoundServer& server, const std::string& folder);
  ~MonitorRecording();
  // Starts recording; returns once the first samples arrived.
  bool Start();
  // Ends the recording (parec ends too when its server goes).
  void Stop();
  // Every sample received so far.
  std::vector<int16_t> Samples() const;

 private:
  const SoundServer& server_;
  std::string folder_;
  std::unique_ptr<window_testing::Child> parec_;
};

// Follows the server's events (pactl subscribe): Count("new", "sink-input")
// says how many playback streams came so far.
class ServerEvents {
 public:
  ServerEvents(const SoundServer& server, const std::string& folder);
  ~ServerEvents();
  // Returns once the subscription is in place.
  bool Start();
  int Count(const std::string& what, const std::string& facility) const;

 private:
  const SoundServer& server_;
  std::string folder_;
  std::unique_ptr<window_testing::Child> pactl_;
};

// The playback streams the server has now (pactl list short sink-inputs).
int PlaybackStreams(const SoundServer& server);

// The pipewire ALSA plugin (pipewire-alsa's, or the copy scripts/setup.sh
// unpacks beside pulseaudio, with which the package cannot be installed);
// empty when there is none.
std::string PipeWireAlsaPlugin();

// Writes `home`/.asoundrc so that ALSA's default device is PipeWire's.
bool WritePipeWireAlsaConfig(const std::string& home,
                             const std::string& plugin);

}  // namespace sound_server
