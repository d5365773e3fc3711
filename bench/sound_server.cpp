// The window's sound through a real sound server (PulseAudio, and PipeWire
// through its PulseAudio face), each started here on a null sink:
//   - key to sink: from the game's tone-on (the moment it takes a key in)
//     to the tone's first sample at the server's sink, while the stream
//     plays, and for the first tone after a silence closed the stream;
//   - restart: from a restarted server's readiness to the sound playing
//     again;
//   - idle: the CPU and wake-ups of the game (the real program, idling on
//     its menu in a window on a private Xvfb) and of the server's
//     processes, 27 to 47 s after launch.
// The sink's samples are timed by a recording of its monitor with 1 ms
// fragments: the monitor gets each sample as the sink mixes it, and a
// sample's moment is when its fragment arrived, less what came after it
// in the fragment (the server's own latency figure for a monitor is left
// out: PulseAudio's came out tens of ms off now and then).
//   usage: bench_sound_server GLINTER IDLE_REPLAY GLINTER.DAT
#include "sound_server/sound_server.h"

#include <pulse/error.h>
#include <pulse/simple.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "figures.h"
#include "machine/core/machine_facts.h"
#include "machine/window/window_audio.h"

namespace {

using Clock = std::chrono::steady_clock;
using sound_server::Kind;
using sound_server::SoundServer;

const Clock::time_point kEpoch = Clock::now();
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() -
                                                              kEpoch)
      .count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Sets this process's environment as `env` says ("NAME=value", or a bare
// NAME to remove), so that SDL and libpulse here reach the bench's server.
void UseEnv(const std::vector<std::string>& env) {
  for (const std::string& e : env) {
    const size_t eq = e.find('=');
    if (eq == std::string::npos) {
      unsetenv(e.c_str());
    } else {
      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
  }
}

// The monitor's recording, timing the first loud sample after an armed
// moment.
class SinkTimer {
 public:
  bool Start() {
    const pa_sample_spec sample_format{PA_SAMPLE_S16LE, 48000, 1};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.fragsize = kFrames * 2;
    int error = 0;
    stream_ = pa_simple_new(nullptr, "glinter-bench", PA_STREAM_RECORD,
                            sound_server::kMonitorName, "sink timer",
                            &sample_format, nullptr, &attr, &error);
    if (!stream_) {
      std::printf("sink timer: %s\n", pa_strerror(error));
      return false;
    }
    thread_ = std::thread([this] { Run(); });
    return true;
  }
  ~SinkTimer() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    if (stream_) pa_simple_free(stream_);
  }
  // From now on, the first sample at or above the threshold is timed.
  void Arm() {
    onset_ns_ = -1;
    armed_ns_ = NowNs();
  }
  // The sink time of that sample, or -1 until it came.
  int64_t onset_ns() const { return onset_ns_.load(); }

 private:
  static constexpr int kFrames = 48;  // 1 ms
  void Run() {
    int16_t block[kFrames];
    while (!done_) {
      int error = 0;
      if (pa_simple_read(stream_, block, sizeof block, &error) < 0) return;
      const int64_t arrived = NowNs();
      const int64_t armed = armed_ns_.load();
      if (armed < 0 || onset_ns_.load() >= 0) continue;
      for (int i = 0; i < kFrames; ++i) {
        if (std::abs(block[i]) < 2000) continue;
        const int64_t at =
            arrived - (kFrames - i) * pc::kNsPerSecond / pc::kAudioRate;
        if (at >= armed - 1000000) onset_ns_ = at;
        break;
      }
    }
  }
  pa_simple* stream_ = nullptr;
  std::thread thread_;
  std::atomic<bool> done_{false};
  std::atomic<int64_t> armed_ns_{-1};
  std::atomic<int64_t> onset_ns_{-1};
};

// One tone at a random moment: the time from its tone-on to its first
// sample at the sink, in ms (-1 when it never came).
double TimeOneTone(pc::window::WindowAudio& audio, SinkTimer& timer) {
  timer.Arm();
  const int64_t on = NowNs();
  audio.Sink()->Speaker(on, pc::SpeakerDivisor(440));
  const auto until = Clock::now() + std::chrono::seconds(2);
  while (timer.onset_ns() < 0 && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  audio.Sink()->Speaker(NowNs(), 0);
  const int64_t onset = timer.onset_ns();
  return onset < 0 ? -1 : static_cast<double>(onset - on) / 1e6;
}

template <typename Condition>
bool WaitUntil(Condition condition, int seconds) {
  const auto until = Clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void Latency(const std::string& key, SoundServer& server) {
  UseEnv(server.Env());
  SinkTimer timer;
  pc::window::WindowAudio audio;
  std::string message;
  if (!timer.Start() ||
      !audio.Open([] { return NowNs(); }, "", false, message)) {
    std::printf("%s: no stream (%s)\n", key.c_str(), message.c_str());
    bench::Unavailable(key + ".key_to_sink.median", "ms");
    bench::Unavailable(key + ".key_to_sink.max", "ms");
    bench::Unavailable(key + ".after_rest.median", "ms");
    bench::Unavailable(key + ".restart_to_sound", "ms");
    return;
  }
  std::mt19937 random(11);
  // The stream plays from the first tone on; a tone every 250-450 ms keeps
  // it open.
  TimeOneTone(audio, timer);
  std::vector<double> playing;
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(
        std::chrono::milliseconds(250 + random() % 200));
    const double ms = TimeOneTone(audio, timer);
    std::printf("%s: tone %d: %.2f ms\n", key.c_str(), i, ms);
    if (ms >= 0) playing.push_back(ms);
  }
  std::vector<double> after_rest;
  for (int i = 0; i < 4; ++i) {
    WaitUntil(
        [&] {
          return audio.state() == pc::window::WindowAudio::State::kResting;
        },
        10);
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 300));
    const double ms = TimeOneTone(audio, timer);
    if (ms >= 0) after_rest.push_back(ms);
  }
  std::printf(
      "%s: key to sink %.2f ms median, %.2f max over %zu tones; "
      "after a rest %.2f ms median over %zu\n",
      key.c_str(), Median(playing),
      playing.empty() ? 0.0 : *std::max_element(playing.begin(), playing.end()),
      playing.size(), Median(after_rest), after_rest.size());
  bench::Figure(key + ".key_to_sink.median", Median(playing), "ms");
  bench::Figure(
      key + ".key_to_sink.max",
      playing.empty() ? 0.0 : *std::max_element(playing.begin(), playing.end()),
      "ms");
  bench::Figure(key + ".after_rest.median", Median(after_rest), "ms");

  // The server restarts under a playing stream.
  audio.Sink()->Speaker(NowNs(), pc::SpeakerDivisor(440));
  server.Stop();
  WaitUntil(
      [&] { return audio.state() == pc::window::WindowAudio::State::kLost; },
      10);
  const bool started = server.Start();
  const auto ready = Clock::now();
  const bool back =
      started &&
      WaitUntil(
          [&] {
            return audio.state() == pc::window::WindowAudio::State::kPlaying;
          },
          10);
  const double back_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - ready).count();
  audio.Sink()->Speaker(NowNs(), 0);
  audio.Close();
  if (back) {
    std::printf("%s: sound back %.1f ms after the restarted server was ready\n",
                key.c_str(), back_ms);
    bench::Figure(key + ".restart_to_sound", back_ms, "ms");
  } else {
    std::printf("%s: the sound did not come back\n", key.c_str());
    bench::Unavailable(key + ".restart_to_sound", "ms");
  }
}

// CPU ns and context switches of every thread of `pid`.
void Usage(pid_t pid, double& cpu_ns, double& switches) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ignored;
  for (const auto& task : std::filesystem::directory_iterator(tasks, ignored)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double ns = 0;
    schedstat >> ns;
    cpu_ns += ns;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.find("ctxt_switches:") != std::string::npos) {
        switches += std::atof(line.substr(line.find(':') + 1).c_str());
      }
    }
  }
}

void Idle(const std::string& key, SoundServer& server,
          const std::string& glinter, const std::string& replay,
          const std::string& dat, const std::string& folder) {
  window_testing::XvfbServer x;
  const char* names[] = {"game.cpu", "game.wakes", "server.cpu",
                         "server.wakes"};
  if (!x.ok()) {
    std::printf("%s: no Xvfb\n", key.c_str());
    for (const char* n : names) bench::Unavailable(key + ".idle." + n, "-");
    return;
  }
  const std::string run = folder + "/game";
  std::filesystem::create_directories(run);
  std::filesystem::copy_file(dat, run + "/GLINTER.DAT",
                             std::filesystem::copy_options::overwrite_existing);
  std::vector<std::string> env = server.Env();
  env.push_back("DISPLAY=" + x.display());
  env.push_back("XDG_CONFIG_HOME=" + run + "/config");
  const auto start = Clock::now();
  window_testing::Child game(run, {glinter, "--replay", replay}, env);
  std::this_thread::sleep_until(start + std::chrono::seconds(27));
  const std::vector<pid_t> servers = server.Pids();
  double g0 = 0, gw0 = 0, s0 = 0, sw0 = 0;
  Usage(game.pid(), g0, gw0);
  for (pid_t p : servers) Usage(p, s0, sw0);
  const auto t0 = Clock::now();
  std::this_thread::sleep_until(start + std::chrono::seconds(47));
  double g1 = 0, gw1 = 0, s1 = 0, sw1 = 0;
  Usage(game.pid(), g1, gw1);
  for (pid_t p : servers) Usage(p, s1, sw1);
  const double seconds =
      std::chrono::duration<double>(Clock::now() - t0).count();
  // Each of the server's processes, for people.
  for (pid_t p : servers) {
    std::string name;
    std::ifstream(("/proc/" + std::to_string(p) + "/comm").c_str()) >> name;
    double c0 = 0, w0 = 0, c1 = 0, w1 = 0;
    Usage(p, c0, w0);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    Usage(p, c1, w1);
    std::printf("%s:   %-16s %.3f%% of a core, %.1f wakes/s (5 s)\n",
                key.c_str(), name.c_str(), (c1 - c0) / 1e9 / 5 * 100,
                (w1 - w0) / 5);
  }
  const int streams = sound_server::PlaybackStreams(server);
  kill(game.pid(), SIGTERM);
  game.Wait(30000);
  const double game_cpu = (g1 - g0) / 1e9 / seconds * 100;
  const double server_cpu = (s1 - s0) / 1e9 / seconds * 100;
  std::printf(
      "%s: menu idle 27-47 s: game %.3f%% of a core, %.1f wakes/s; "
      "server %.3f%%, %.1f wakes/s; game's streams open: %d\n",
      key.c_str(), game_cpu, (gw1 - gw0) / seconds, server_cpu,
      (sw1 - sw0) / seconds, streams);
  bench::Figure(key + ".idle.game.cpu", game_cpu, "%core");
  bench::Figure(key + ".idle.game.wakes", (gw1 - gw0) / seconds, "per_s");
  bench::Figure(key + ".idle.server.cpu", server_cpu, "%core");
  bench::Figure(key + ".idle.server.wakes", (sw1 - sw0) / seconds, "per_s");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: bench_sound_server GLINTER IDLE_REPLAY GLINTER.DAT\n");
    return 2;
  }
  const std::string glinter = std::filesystem::absolute(argv[1]);
  const std::string replay = std::filesystem::absolute(argv[2]);
  const std::string dat = std::filesystem::absolute(argv[3]);
  char folder_template[] = "/tmp/glinter-bench-sound-XXXXXX";
  const char* made = mkdtemp(folder_template);
  if (!made) return 1;
  const std::string folder = made;
  struct Server {
    const char* key;
    Kind kind;
  };
  for (const Server& s : {Server{"sound_server.pulseaudio", Kind::kPulseAudio},
                          Server{"sound_server.pipewire", Kind::kPipeWire}}) {
    SoundServer server(s.kind, folder + "/" + s.key);
    if (!server.Installed() || !server.Start()) {
      std::printf("%s: the server did not start\n", s.key);
      for (const char* n :
           {".key_to_sink.median", ".key_to_sink.max", ".after_rest.median",
            ".restart_to_sound", ".idle.game.cpu", ".idle.game.wakes",
            ".idle.server.cpu", ".idle.server.wakes"}) {
        bench::Unavailable(std::string(s.key) + n, "-");
      }
      continue;
    }
    Latency(s.key, server);
    Idle(s.key, server, glinter, replay, dat, folder + "/" + s.key);
    server.Stop();
  }
  std::filesystem::remove_all(folder);
  return 0;
}
