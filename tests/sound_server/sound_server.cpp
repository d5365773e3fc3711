/*
 * Runs a private PulseAudio or PipeWire server inside a test's folder and observes what clients
 * play to its null sink. The SoundServer constructor lays out the runtime folders and config
 * files, Start launches the daemons and waits until the sink is the default, and Stop ends them.
 * Env is the shared link: the daemons, the pactl calls, the recorder and the event listener take
 * their environment from it, so they meet at the same sockets. Recordings and events are read back
 * from the output files of child processes, so a server must be started before either is.
 */
#include "sound_server/sound_server.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/window_test_support.h"

namespace sound_server {
namespace {

using window_testing::Child;
using window_testing::kHangMs;
using window_testing::ReadText;
using window_testing::WaitFor;

bool Executable(const std::string& path) {
  return access(path.c_str(), X_OK) == 0;
}

// Runs a shell command with `env` set; its standard output.
std::string RunWith(const std::vector<std::string>& env,
                    const std::string& command) {
  // env takes its removals before its settings.
  std::string removed;
  // An entry with an equals sign is a setting, one without is a variable to remove: "PULSE_SERVER"
  // becomes "-u PULSE_SERVER", while "HOME=/tmp/x y" is quoted so that the shell keeps its space.
  std::string set;
  for (const std::string& e : env) {
    if (e.find('=') == std::string::npos) {
      removed += "-u " + e + " ";
    } else {
      set += "'" + e + "' ";
    }
  }
  const std::string line = removed + set;
  std::string out;
  // Error output is dropped and the exit status is not looked at, so a command that fails reads as
  // one that printed nothing.
  if (FILE* pipe =
          popen(("env " + line + command + " 2>/dev/null").c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// PulseAudio: the null sink, the native protocol, and suspend-on-idle as a
// desktop's default.pa loads it (a sink nobody plays to stops its timer).
constexpr const char* kPulseScript =
    "load-module module-null-sink sink_name=glinter_null rate=48000\n"
    "load-module module-native-protocol-unix\n"
    "load-module module-suspend-on-idle\n"
    "set-default-sink glinter_null\n";

// PipeWire: a null sink as a desktop's sound card would be, the only one
// (WirePlumber makes it the default).
constexpr const char* kPipeWireSink =
    "context.objects = [\n"
    "  { factory = adapter\n"
    "    args = {\n"
    "      factory.name = support.null-audio-sink\n"
    "      node.name = glinter_null\n"
    "      node.description = \"Glinter test sink\"\n"
    "      media.class = Audio/Sink\n"
    "      audio.position = [ FL FR ]\n"
    "      audio.rate = 48000\n"
    "      object.linger = true\n"
    "      monitor.channel-volumes = true\n"
    "    }\n"
    "  }\n"
    "]\n";

constexpr const char* kSetupPluginPath =
    "/usr/local/lib/glinter-tests/pipewire-alsa/"
    "libasound_module_pcm_pipewire.so";

}  // namespace

SoundServer::SoundServer(Kind kind, const std::string& folder)
    : kind_(kind), folder_(folder) {
  std::filesystem::create_directories(folder_ + "/runtime");
  // A runtime folder has to be private to its user, and create_directories alone leaves the mode
  // to the umask.
  chmod((folder_ + "/runtime").c_str(), 0700);
  // The pulse folder is made here, before any server or client: a client
  // asking (pactl, while Start waits) makes it too, and pipewire-pulse
  // fails to start when the two make it at the same moment.
  std::filesystem::create_directories(folder_ + "/runtime/pulse");
  chmod((folder_ + "/runtime/pulse").c_str(), 0700);
  std::filesystem::create_directories(folder_ + "/home");
  std::filesystem::create_directories(folder_ +
                                      "/config/pipewire/pipewire.conf.d");
  // Without this a pulse client that finds no server may launch one of its own, which would answer
  // in place of the server under test.
  std::ofstream(folder_ + "/client.conf") << "autospawn = no\n";
  std::ofstream(folder_ + "/server.pa") << kPulseScript;
  std::ofstream(folder_ + "/config/pipewire/pipewire.conf.d/null-sink.conf")
      << kPipeWireSink;
}

SoundServer::~SoundServer() { Stop(); }

bool SoundServer::Installed() const {
  // Both kinds need these two: Pactl drives the readiness check in Start, and parec makes the
  // recordings.
  if (!Executable("/usr/bin/pactl") || !Executable("/usr/bin/parec")) {
    return false;
  }
  if (kind_ == Kind::kPulseAudio) return Executable("/usr/bin/pulseaudio");
  return Executable("/usr/bin/pipewire") &&
         Executable("/usr/bin/wireplumber") &&
         Executable("/usr/bin/pipewire-pulse") &&
         Executable("/usr/bin/dbus-daemon");
}

// The last three entries have no value and are removals: a PULSE_SERVER or PIPEWIRE_REMOTE
// inherited from the desktop would send clients to the real server in spite of the private runtime
// folder.
std::vector<std::string> SoundServer::Env() const {
  return {"XDG_RUNTIME_DIR=" + folder_ + "/runtime",
          "HOME=" + folder_ + "/home",
          "PULSE_CLIENTCONFIG=" + folder_ + "/client.conf",
          "DBUS_SESSION_BUS_ADDRESS=unix:path=" + folder_ + "/runtime/bus",
          "PULSE_SERVER",
          "PIPEWIRE_REMOTE",
          "SDL_AUDIODRIVER"};
}

// The start counter in the folder name keeps the output of a restarted daemon apart from its
// earlier run, as in pipewire-1 and pipewire-2. The names outlive Stop, so Log can still show why
// a start failed.
std::unique_ptr<Child> SoundServer::Spawn(
    const std::string& name, const std::vector<std::string>& argv) {
  const std::string where =
      folder_ + "/" + name + "-" + std::to_string(starts_);
  std::filesystem::create_directories(where);
  std::vector<std::string> env = Env();
  env.push_back("XDG_CONFIG_HOME=" + folder_ + "/config");
  names_.push_back(where);
  return std::make_unique<Child>(where, argv, env);
}

bool SoundServer::Start() {
  ++starts_;
  if (kind_ == Kind::kPulseAudio) {
    processes_.push_back(
        Spawn("pulseaudio",
              {"/usr/bin/pulseaudio", "--daemonize=no", "--exit-idle-time=-1",
               "-n", "-F", folder_ + "/server.pa", "--use-pid-file=no"}));
  } else {
    // WirePlumber wants a session bus; a private one, like the runtime.
    processes_.push_back(
        Spawn("dbus", {"/usr/bin/dbus-daemon", "--session", "--nofork",
                       "--address=unix:path=" + folder_ + "/runtime/bus"}));
    // The daemons that follow connect to this socket as they start, so it must exist first. A
    // timeout is not handled here; the readiness check below decides.
    WaitFor([&] { return std::filesystem::exists(folder_ + "/runtime/bus"); },
            kHangMs);
    processes_.push_back(Spawn("pipewire", {"/usr/bin/pipewire"}));
    // WirePlumber and pipewire-pulse are clients of this socket, hence the second wait before they
    // are launched.
    WaitFor(
        [&] {
          return std::filesystem::exists(folder_ + "/runtime/pipewire-0");
        },
        kHangMs);
    processes_.push_back(Spawn("wireplumber", {"/usr/bin/wireplumber"}));
    processes_.push_back(Spawn("pipewire-pulse", {"/usr/bin/pipewire-pulse"}));
  }
  // Seeing this line shows that the server answers and that the null sink has become the default.
  // The newline at the end keeps a longer name with the same beginning from matching.
  const std::string want = std::string("Default Sink: ") + kSinkName + "\n";
  const bool ready = WaitFor(
      [&] {
        // A dead daemon ends the wait at once instead of using up the whole timeout; the result is
        // then settled by asking for the default sink again.
        for (auto& p : processes_) {
          if (p->Wait(0) != Child::kRunning) return true;  // one died
        }
        return Pactl("info").find(want) != std::string::npos;
      },
      kHangMs);
  if (!ready || Pactl("info").find(want) == std::string::npos) {
    Stop();
    return false;
  }
  // Full volume, as a pulse server starts: the tests measure the level.
  Pactl(std::string("set-sink-volume ") + kSinkName + " 100%");
  return true;
}

// Ends the daemons in reverse order of launch, so that clients go before the servers they are
// connected to. Each gets SIGTERM and up to kHangMs to leave before SIGKILL. With no processes it
// does nothing, so the destructor may follow an explicit call.
void SoundServer::Stop() {
  for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
    if ((*it)->Wait(0) == Child::kRunning) kill((*it)->pid(), SIGTERM);
    if ((*it)->Wait(kHangMs) == Child::kRunning) kill((*it)->pid(), SIGKILL);
  }
  processes_.clear();
}

std::string SoundServer::Pactl(const std::string& args) const {
  return RunWith(Env(), "/usr/bin/pactl " + args);
}

std::vector<pid_t> SoundServer::Pids() const {
  std::vector<pid_t> pids;
  for (const auto& p : processes_) pids.push_back(p->pid());
  return pids;
}

std::string SoundServer::Log() const {
  std::string log;
  for (const std::string& where : names_) {
    std::string text = ReadText(where + "/stderr.txt");
    // Keeps the tail, where the reason for a failure usually stands: of 4000 bytes, those from
    // 2500 on.
    if (text.size() > 1500) text = text.substr(text.size() - 1500);
    log += "== " + where + "\n" + text;
  }
  return log;
}

MonitorRecording::MonitorRecording(const SoundServer& server,
                                   const std::string& folder)
    : server_(server), folder_(folder) {
  std::filesystem::create_directories(folder_);
}

MonitorRecording::~MonitorRecording() { Stop(); }

bool MonitorRecording::Start() {
  Stop();
  std::vector<std::string> env = server_.Env();
  // Samples decodes exactly this format, 16-bit little-endian mono, so the two must change
  // together.
  parec_ = std::make_unique<Child>(
      folder_,
      std::vector<std::string>{"/usr/bin/parec",
                               std::string("--device=") + kMonitorName, "--raw",
                               "--format=s16le", "--rate=48000", "--channels=1",
                               "--latency-msec=10"},
      env);
  const std::string path = folder_ + "/stdout.txt";
  return WaitFor([&] {
           std::error_code ignored;
           return std::filesystem::file_size(path, ignored) > 0 ||
                  parec_->Wait(0) != Child::kRunning;
         }) &&
         parec_->Wait(0) == Child::kRunning;
}

void MonitorRecording::Stop() {
  if (!parec_) return;
  if (parec_->Wait(0) == Child::kRunning) kill(parec_->pid(), SIGTERM);
  // Waits for parec to exit before letting go of it, so that its last output can reach the file
  // that Samples reads.
  parec_->Wait(kHangMs);
  parec_.reset();
}

std::vector<int16_t> MonitorRecording::Samples() const {
  const std::string bytes = ReadText(folder_ + "/stdout.txt");
  // Halving drops an odd last byte, which can occur when the file is read while parec is still
  // writing.
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    // The bytes 34 12 give 0x1234, or 4660, and FF FF gives -1. Without the unsigned casts a low
    // byte of 80 or more would be sign-extended and overwrite the high byte.
    samples[i] =
        static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                             (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return samples;
}

ServerEvents::ServerEvents(const SoundServer& server, const std::string& folder)
    : server_(server), folder_(folder) {
  std::filesystem::create_directories(folder_);
}

ServerEvents::~ServerEvents() {
  if (pactl_ && pactl_->Wait(0) == Child::kRunning) {
    kill(pactl_->pid(), SIGTERM);
  }
}

bool ServerEvents::Start() {
  pactl_ = std::make_unique<Child>(
      folder_, std::vector<std::string>{"/usr/bin/pactl", "subscribe"},
      server_.Env());
  // The subscription is in place once it reports the client that asks for
  // the sink list below.
  return WaitFor([&] {
           // Each poll runs a new pactl, itself a new client, until the subscription reports one.
           // Count("new", "client") is therefore already above zero after a successful Start, and
           // tests should compare counts from before and after.
           server_.Pactl("list short sinks");
           return Count("new", "client") > 0 ||
                  pactl_->Wait(0) != Child::kRunning;
         }) &&
         pactl_->Wait(0) == Child::kRunning;
}

int ServerEvents::Count(const std::string& what,
                        const std::string& facility) const {
  std::istringstream lines(ReadText(folder_ + "/stdout.txt"));
  // The closing " #" separates facilities that share a beginning: a count for "sink" skips "Event
  // 'new' on sink-input #7".
  const std::string want = "Event '" + what + "' on " + facility + " #";
  int n = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(want, 0) == 0) ++n;
  }
  return n;
}

// Counts one stream per line of the list; a pactl call that fails also gives 0.
int PlaybackStreams(const SoundServer& server) {
  std::istringstream lines(server.Pactl("list short sink-inputs"));
  int n = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) ++n;
  }
  return n;
}

// The system's own plugin wins when both paths are readable.
std::string PipeWireAlsaPlugin() {
  for (const char* path :
       {"/usr/lib/x86_64-linux-gnu/alsa-lib/libasound_module_pcm_pipewire.so",
        kSetupPluginPath}) {
    if (access(path, R_OK) == 0) return path;
  }
  return "";
}

// ALSA reads .asoundrc from the home folder, so home must be the HOME the client runs with. The
// "!" replaces an existing default device instead of merging with it. A file that can't be opened
// gives false.
bool WritePipeWireAlsaConfig(const std::string& home,
                             const std::string& plugin) {
  std::ofstream out(home + "/.asoundrc");
  out << "pcm_type.pipewire { lib \"" << plugin << "\" }\n"
      << "pcm.!default {\n  type pipewire\n  playback_node \"-1\"\n"
      << "  capture_node \"-1\"\n}\n";
  return static_cast<bool>(out);
}

}  // namespace sound_server
