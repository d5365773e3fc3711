// The window's sound through a real sound server, started here on a null
// sink: PulseAudio, and PipeWire through its PulseAudio face, its ALSA
// face and SDL's own PipeWire driver (which never reports a lost device:
// the game notices that its callbacks stopped). What the sink plays is
// recorded from its monitor and measured as the WAV tests measure the
// headless sound: every tone of the game's trace at its pitch, and at its
// moment relative to the others. After a silence the game's stream leaves
// the server (so that both sleep), and comes back with the next sound; a
// server that restarts mid-game gets the sound back while the game goes
// on, its trace the headless one.
#include "sound_server/sound_server.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sound/audio_measure.h"
#include "support/test_machine.h"
#include "support/window_test_support.h"

namespace {

using sound_server::Kind;
using sound_server::MonitorRecording;
using sound_server::ServerEvents;
using sound_server::SoundServer;
using sound_test::AsDouble;
using sound_test::FirstAtLeast;
using sound_test::LastAtLeast;
using sound_test::MeasurePitch;
using testing_support::TempFolder;
using window_testing::Child;
using window_testing::kHangMs;
using window_testing::ReadText;
using window_testing::RunEnv;
using window_testing::WaitFor;
using window_testing::XvfbServer;

// One game on the speaker, as a player plays it: the title's tune (seven
// tones with gaps), the menu's click after four silent seconds, then two
// rounds, each a tone and a falling run of nine; the name BOT, then Quit.
constexpr const char* kScript =
    "glinter-replay 1\n"
    "start 2026-12-15T21:30:00\n"
    "fm no\n"
    "2500 move 320 100\n2520 press left\n2580 release left\n"
    "13500 press left\n13560 release left\n"
    "14500 press left\n14560 release left\n"
    "15500 move 200 70\n15520 press left\n15580 release left\n"
    "16000 move 120 146\n16020 press left\n16080 release left\n"
    "16500 move 310 147\n16520 press left\n16580 release left\n"
    "17500 press left\n17560 release left\n"
    "19100 key 2\n21100 key 2\n21500 key 4\n"
    "24500 press left\n24560 release left\n"
    "26100 key 5\n"
    "29100 press left\n29160 release left\n"
    "30700 key 3\n"
    "33000 key 48\n33100 key 30\n33200 key 20\n33300 key 28\n"
    "35000 move 250 170\n35020 press left\n35080 release left\n"
    "36000 end\n";

constexpr int kThreshold = static_cast<int>(0.3 * 0.25 * 32767);

struct Tone {
  double on_ms;
  double off_ms;
  int hz;
};

// The speaker's tones of a trace ("T tone HZ", "T tone off").
std::vector<Tone> TraceTones(const std::string& trace) {
  std::vector<Tone> tones;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(" tone ");
    if (at == std::string::npos) continue;
    const double ms = std::stod(line.substr(0, at));
    const std::string what = line.substr(at + 6);
    if (!tones.empty() && tones.back().off_ms < 0) tones.back().off_ms = ms;
    if (what != "off") tones.push_back({ms, -1, std::stoi(what)});
  }
  return tones;
}

// A silence this long may close the stream (the engine rests after 2 s):
// the tones after it are timed from their own first onset.
constexpr double kSegmentGapMs = 1500;

// The first sample after `from` that ends `ms` of silence (nothing at
// kThreshold or above), or -1.
int64_t AfterSilence(const std::vector<int16_t>& s, int64_t from, double ms) {
  const int64_t run = sound_test::SampleAtMs(ms);
  int64_t loud = from - 1;
  for (int64_t i = std::max<int64_t>(from, 0); i < sound_test::SampleCount(s);
       ++i) {
    if (std::abs(s[static_cast<size_t>(i)]) >= kThreshold) loud = i;
    if (i - loud >= run) return i;
  }
  return -1;
}

// The largest step in which a server here takes sound from the game's
// stream: PipeWire's graph cycle, 1024 frames at 48 kHz by default
// (PulseAudio asks for the game's 15 ms queue, 720 frames). The engine
// draws its line on the stream's callbacks, which come in such steps.
constexpr int64_t kServerCycleSamples = 1024;
// How far a tone that follows a silence may stand from where the tone
// before it puts it: a stream that opened afresh settles its line on its
// callbacks (a sound server asks for buffers in pairs for a while), only
// ever in a quiet moment, by at most one of the server's cycles.
constexpr int64_t kSettleSamples = kServerCycleSamples;
// How far a tone's end may stand from its start plus its length: the
// engine places both on their samples, but a PipeWire server that found
// the stream late may drop one cycle of it to keep its latency; and a
// millisecond for the tone's own edges.
constexpr int64_t kServerSlipSamples = kServerCycleSamples + 48;

double TonePitch(const std::vector<int16_t>& s, int64_t from, int64_t to);

// Whether the tone of `length` samples due at `on` sounds at `hz` (1%),
// at its place or moved by at most one of the server's cycles.
bool HasPitchNear(const std::vector<int16_t>& s, int64_t on, int64_t length,
                  double hz) {
  const int64_t step = sound_test::SampleAtMs(1);
  for (int64_t shift = 0; shift <= kServerCycleSamples; shift += step) {
    for (const int64_t at : {on + shift, on - shift}) {
      if (std::abs(TonePitch(s, at + 480, at + length - 480) - hz) <=
          hz * 0.01) {
        return true;
      }
    }
  }
  return false;
}

// The first sample from `from` on where a tone begins: loud, and loud
// again within every 12 ms (half a period of the lowest tone, 100 Hz, is
// 5 ms) for the next 20 ms. A lone click (a stream's first buffer after its
// server came back may carry the last half millisecond of the tone it was
// cut in) is no tone. -1 when none begins.
int64_t ToneOnset(const std::vector<int16_t>& s, int64_t from) {
  const int64_t window = sound_test::SampleAtMs(12);
  const int64_t hold = sound_test::SampleAtMs(20);
  for (int64_t on = FirstAtLeast(s, from, kThreshold); on >= 0;
       on = FirstAtLeast(s, on + 1, kThreshold)) {
    int64_t last = on;
    for (int64_t i = on + 1;
         i < sound_test::SampleCount(s) && i - last <= window && i < on + hold;
         ++i) {
      if (std::abs(s[static_cast<size_t>(i)]) >= kThreshold) last = i;
    }
    if (on + hold - last <= window && last > on) return on;
  }
  return -1;
}

// The pitch of [from, to), from the tone's own cycles: the time between
// two rising zero crossings of each loud cycle, the median of those, then
// the mean of the cycles within 5% of it. A server that ran dry inside a
// tone leaves a gap (silent, or a cycle cut short and the wave going on at
// another phase); a pitch read over the whole span by correlation is
// pulled off by it, while a gap only adds a cycle or two of odd length
// here. 0 when fewer than two loud cycles are found (a 60 ms tone of
// 100 Hz, its edges left out, holds three).
double TonePitch(const std::vector<int16_t>& s, int64_t from, int64_t to) {
  from = std::max<int64_t>(from, 1);
  to = std::min(to, sound_test::SampleCount(s));
  // The lowest and highest pitch a tone of the game has room for.
  const double longest = sound_test::kRate / 60;
  const double shortest = sound_test::kRate / 2000;
  std::vector<double> periods;
  double last_rise = -1;
  int peak = 0;  // the loudest sample since the last rise
  for (int64_t i = from; i < to; ++i) {
    const int before = s[static_cast<size_t>(i - 1)];
    const int here = s[static_cast<size_t>(i)];
    peak = std::max(peak, std::abs(here));
    if (before < 0 && here >= 0) {
      // Where the wave crosses zero, between the two samples.
      const double rise =
          AsDouble(i - 1) + before / static_cast<double>(before - here);
      const double period = rise - last_rise;
      if (last_rise >= 0 && peak >= kThreshold && period >= shortest &&
          period <= longest) {
        periods.push_back(period);
      }
      last_rise = rise;
      peak = 0;
    }
  }
  if (periods.size() < 2) return 0;
  std::vector<double> sorted = periods;
  const auto middle =
      sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
  std::nth_element(sorted.begin(), middle, sorted.end());
  const double median = *middle;
  double sum = 0;
  int near = 0;
  for (const double period : periods) {
    if (std::abs(period - median) <= median * 0.05) {
      sum += period;
      ++near;
    }
  }
  return sound_test::kRate * near / sum;
}

// Checks the tones from `first` on, in `s`, from the sample `from` on.
// Each tone after a silence starts where the trace puts it relative to
// the tone before it, within kSettleSamples; the first after a silence
// long enough for the stream to close may come later, by at most the
// engine's longest rejoin (the stream took that long to open again), and
// the engine then makes that up in the silences that follow, each keeping
// at least half its length. A tone straight after another starts exactly
// there; one that ends in silence ends after its own length (within
// kServerSlipSamples); each long enough tone has its pitch (1%). Returns
// how many tones it found.
int CheckTones(const std::vector<int16_t>& s, int64_t from,
               const std::vector<Tone>& tones, size_t first) {
  int found = 0;
  int64_t previous_on = -1;  // the sample where the tone before began
  // How late the stream still is after a rejoin; unknown at the start.
  int64_t owed = sound_test::SampleAtMs(250);
  for (size_t i = first; i < tones.size(); ++i) {
    const Tone& tone = tones[i];
    const double gap_ms = i == first ? 1e9 : tone.on_ms - tones[i - 1].off_ms;
    const int64_t expected =
        previous_on < 0
            ? from
            : previous_on +
                  sound_test::SampleAtMs(tone.on_ms - tones[i - 1].on_ms);
    int64_t on = expected;
    if (gap_ms > 5) {
      const bool may_rejoin = gap_ms > kSegmentGapMs;
      const int64_t made_up =
          std::min(owed, sound_test::SampleAtMs(gap_ms / 2));
      on = ToneOnset(
          s, previous_on < 0 ? from : expected - made_up - kSettleSamples);
      if (on < 0) break;
      if (previous_on >= 0) {
        EXPECT_GE(on, expected - made_up - kSettleSamples)
            << "tone at " << tone.on_ms;
        EXPECT_LE(on, expected + (may_rejoin ? sound_test::SampleAtMs(251)
                                             : kSettleSamples))
            << "tone at " << tone.on_ms;
        owed = may_rejoin ? std::max<int64_t>(on - expected, 0)
                          : std::max<int64_t>(owed - (expected - on), 0);
      }
    }
    const int64_t length = sound_test::SampleAtMs(tone.off_ms - tone.on_ms);
    if (on + length > sound_test::SampleCount(s)) break;
    ++found;
    previous_on = on;
    if (tone.off_ms - tone.on_ms >= 40) {
      EXPECT_TRUE(HasPitchNear(s, on, length, tone.hz))
          << "tone at " << tone.on_ms << ": "
          << TonePitch(s, on + 480, on + length - 480) << " Hz where "
          << tone.hz << " Hz is due";
    }
    const bool silence_after =
        i + 1 == tones.size() || tones[i + 1].on_ms - tone.off_ms > 5;
    if (silence_after) {
      // Up to the next tone, or a little past the end.
      const int64_t until =
          i + 1 == tones.size()
              ? on + length + kServerSlipSamples
              : std::min(on + length + kServerSlipSamples,
                         on +
                             sound_test::SampleAtMs(tones[i + 1].on_ms -
                                                    tone.on_ms) -
                             48);
      EXPECT_NEAR(AsDouble(LastAtLeast(s, until, kThreshold)),
                  AsDouble(on + length), AsDouble(kServerSlipSamples))
          << "end of the tone at " << tone.on_ms;
    }
  }
  return found;
}

// The lines of `text` that the game itself wrote ("glinter: ...").
std::string OwnLines(const std::string& text) {
  std::istringstream lines(text);
  std::string own;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("glinter: ", 0) == 0) own += line + "\n";
  }
  return own;
}

struct Face {
  const char* name;
  Kind kind;
  // SDL_AUDIODRIVER: none (the pulse protocol, SDL's first choice), "alsa"
  // (through ALSA's PipeWire plugin) or "pipewire" (SDL's own driver).
  const char* driver;
  bool alsa() const { return driver && std::string(driver) == "alsa"; }
  std::string plays() const { return driver ? driver : "pulseaudio"; }
};

// A face shows by its name in test listings (CTest's names among them),
// not as its bytes, which hold pointers and so change from build to build.
void PrintTo(const Face& face, std::ostream* out) { *out << face.name; }

class SoundServerTest : public testing::TestWithParam<Face> {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(GLINTER_DAT_PATH)) {
      GTEST_SKIP() << "no GLINTER.DAT built";
    }
    if (!server_.Installed()) GTEST_SKIP() << "the sound server is missing";
    if (!x_.ok()) GTEST_SKIP() << "Xvfb is not available";
    if (GetParam().alsa()) {
      const std::string plugin = sound_server::PipeWireAlsaPlugin();
      if (plugin.empty()) GTEST_SKIP() << "no PipeWire ALSA plugin";
      ASSERT_TRUE(sound_server::WritePipeWireAlsaConfig(
          server_.folder() + "/home", plugin));
    }
    ASSERT_TRUE(server_.Start()) << server_.Log();
    game_.CopyResourceFile();
    std::ofstream(game_.path() + "/s.replay") << kScript;
  }

  // The game on the server: the window's replay, its trace kept. With
  // `verbose` the audio libraries' own messages stay on standard error
  // (why a device did not open again, when it does not).
  std::unique_ptr<Child> StartGame(bool verbose = false) {
    std::vector<std::string> env = server_.Env();
    if (GetParam().driver) {
      env.push_back(std::string("SDL_AUDIODRIVER=") + GetParam().driver);
    }
    std::vector<std::string> argv = {GLINTER_BINARY, "--replay", "s.replay",
                                     "--trace", "window.trace"};
    if (verbose) argv.push_back("--verbose");
    return std::make_unique<Child>(game_.path(), argv, RunEnv(game_, &x_, env));
  }

  // The same script's headless trace.
  std::string HeadlessTrace() {
    TempFolder headless;
    headless.CopyResourceFile();
    int status = -1;
    return testing_support::RunGlinterHeadless(headless, kScript, status);
  }

  TempFolder folder_;
  SoundServer server_{GetParam().kind, folder_.path() + "/server"};
  XvfbServer x_;
  TempFolder game_;
};

TEST_P(SoundServerTest, EveryToneReachesTheSinkInPitchAndTime) {
  ServerEvents events(server_, folder_.path() + "/events");
  ASSERT_TRUE(events.Start());
  MonitorRecording recording(server_, folder_.path() + "/recording");
  ASSERT_TRUE(recording.Start());
  const std::unique_ptr<Child> game = StartGame();
  ASSERT_EQ(game->Wait(kHangMs), 0) << ReadText(game_.path() + "/stderr.txt");
  // The server has played everything once the game's last stream is gone.
  EXPECT_TRUE(
      WaitFor([&] { return sound_server::PlaybackStreams(server_) == 0; }));
  recording.Stop();

  // None of our own lines (ALSA's library may note a server that ran dry).
  EXPECT_EQ(OwnLines(ReadText(game_.path() + "/stderr.txt")), "");
  const std::string trace = ReadText(game_.path() + "/window.trace");
  EXPECT_EQ(trace, HeadlessTrace());
  const std::vector<Tone> tones = TraceTones(trace);
  ASSERT_GT(tones.size(), 20u);
  const std::vector<int16_t> s = recording.Samples();
  EXPECT_EQ(CheckTones(s, 0, tones, 0), static_cast<int>(tones.size()));
  // Each silence of the game sent the stream away and the next sound
  // brought it back: the menu's click after the tune's four silent
  // seconds, and each round's tone after the three before it.
  EXPECT_GE(events.Count("new", "sink-input"), 3);
  EXPECT_EQ(events.Count("remove", "sink-input"),
            events.Count("new", "sink-input"));
}

TEST_P(SoundServerTest, ARestartedServerGetsTheSoundBackAndTheGameGoesOn) {
  MonitorRecording recording(server_, folder_.path() + "/recording");
  const std::unique_ptr<Child> game = StartGame(/*verbose=*/true);
  const std::string stderr_path = game_.path() + "/stderr.txt";
  // Once the title's tune has played (the trace is written as the game
  // goes), the server goes away under the game's open stream.
  ASSERT_TRUE(WaitFor([&] {
    return ReadText(game_.path() + "/window.trace")
                   .find("11420.983 tone off") != std::string::npos ||
           game->Wait(0) != Child::kRunning;
  }));
  server_.Stop();
  ASSERT_TRUE(WaitFor([&] {
    return ReadText(stderr_path).find("went away") != std::string::npos ||
           game->Wait(0) != Child::kRunning;
  })) << ReadText(stderr_path);
  ASSERT_TRUE(server_.Start()) << server_.Log();
  const auto back_since = std::chrono::steady_clock::now();
  ASSERT_TRUE(recording.Start());
  ASSERT_TRUE(WaitFor(
      [&] {
        return ReadText(stderr_path).find("is back") != std::string::npos ||
               game->Wait(0) != Child::kRunning;
      },
      kHangMs, 5))
      << ReadText(stderr_path);
  const double back_ms = std::chrono::duration<double, std::milli>(
                             std::chrono::steady_clock::now() - back_since)
                             .count();
  // Where the game was when its sound came back: its trace's last moment,
  // and what the sink had played by then.
  const int64_t back_sample = sound_test::SampleCount(recording.Samples());
  const double back_game_ms = [&] {
    std::istringstream lines(ReadText(game_.path() + "/window.trace"));
    double last = 0;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) last = std::stod(line);
    }
    return last;
  }();
  // How soon it came back is a figure (bench/sound_server.cpp measures it
  // on a quiet machine, and the game retries every 200 ms); here it is only
  // noted, as a busy machine may stretch it: the test waits on the game's
  // own line.
  RecordProperty("server_ready_to_sound_back_ms", std::to_string(back_ms));
  ASSERT_EQ(game->Wait(kHangMs), 0) << ReadText(stderr_path);
  recording.Stop();

  const std::string driver = GetParam().plays();
  // Our own lines (the libraries' own are beside them).
  EXPECT_EQ(OwnLines(ReadText(stderr_path)),
            "glinter: the sound device went away (" + driver +
                "); the game goes on silent until it is back\n"
                "glinter: the sound is back (" +
                driver + ")\n")
      << ReadText(stderr_path);
  const std::string trace = ReadText(game_.path() + "/window.trace");
  EXPECT_EQ(trace, HeadlessTrace());
  // Every tone from the first stretch that began after the sound came
  // back, in the recording of the server that came back.
  const std::vector<Tone> tones = TraceTones(trace);
  size_t first = 0;
  while (first < tones.size() &&
         (tones[first].on_ms <= back_game_ms ||
          (first > 0 &&
           tones[first].on_ms - tones[first - 1].off_ms <= kSegmentGapMs))) {
    ++first;
  }
  ASSERT_LT(first, tones.size());
  // Tones still sounding when it came back end before that stretch's
  // silence.
  const bool sounding = first > 0 && tones[first - 1].off_ms > back_game_ms;
  const std::vector<int16_t> s = recording.Samples();
  const int64_t from = sounding
                           ? AfterSilence(s, back_sample, kSegmentGapMs - 100)
                           : back_sample;
  ASSERT_GE(from, 0);
  EXPECT_GE(tones.size() - first, 10u);
  EXPECT_EQ(CheckTones(s, from, tones, first),
            static_cast<int>(tones.size() - first));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, SoundServerTest,
    testing::Values(Face{"PulseAudio", Kind::kPulseAudio, nullptr},
                    Face{"PipeWirePulseFace", Kind::kPipeWire, nullptr},
                    Face{"PipeWireAlsaFace", Kind::kPipeWire, "alsa"},
                    Face{"PipeWireNative", Kind::kPipeWire, "pipewire"}),
    [](const testing::TestParamInfo<Face>& info) { return info.param.name; });

// No sound server at all: the game plays through the next driver that
// opens, and says so in one line; when none opens it plays silent and its
// one line suggests only a driver that was not tried.
TEST(NoSoundServer, TheNextDriverOrSilenceInOneLine) {
  if (!std::filesystem::exists(GLINTER_DAT_PATH)) {
    GTEST_SKIP() << "no GLINTER.DAT built";
  }
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  struct Case {
    const char* name;
    const char* alsa_default;  // ALSA's default device, as .asoundrc says
    const char* driver;        // SDL_AUDIODRIVER, or none
    std::string line_starts;
    std::string line_ends;
  };
  const Case cases[] = {
      // ALSA plays (into a file): it is the next driver after PulseAudio.
      {"next driver",
       "type file\n  slave.pcm \"null\"\n  format \"raw\"\n"
       "  file \"alsa-out.raw\"\n",
       nullptr, "glinter: sound through alsa (pulseaudio: ", ")\n"},
      // Nothing opens; every driver was tried, none is suggested.
      {"none", "type hw\n  card 99\n", nullptr,
       "glinter: no audio device (pulseaudio: ",
       "; the game plays silent. Check the desktop's sound settings\n"},
      // ALSA was asked for and failed: the suggestion is another one.
      {"alsa asked for", "type hw\n  card 99\n", "alsa",
       "glinter: no audio device (alsa: ",
       "; the game plays silent. Check the desktop's sound settings, or try "
       "SDL_AUDIODRIVER=pulseaudio\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.CopyResourceFile();
    // The server's folders, with no server in them.
    SoundServer none(Kind::kPulseAudio, folder.path() + "/server");
    std::ofstream(folder.path() + "/server/home/.asoundrc")
        << "pcm.!default {\n  " << c.alsa_default << "}\n";
    std::ofstream(folder.path() + "/s.replay")
        << "glinter-replay 1\nstart 2026-12-15T21:30:00\nfm no\n"
           "2500 move 320 100\n2520 press left\n2580 release left\n"
           "12000 end\n";
    std::vector<std::string> env = none.Env();
    if (c.driver) env.push_back(std::string("SDL_AUDIODRIVER=") + c.driver);
    Child game(folder.path(), {GLINTER_BINARY, "--replay", "s.replay"},
               RunEnv(folder, &x, env));
    ASSERT_EQ(game.Wait(kHangMs), 0);
    const std::string said = ReadText(folder.path() + "/stderr.txt");
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_EQ(said.rfind(c.line_starts, 0), 0u) << said;
    ASSERT_GE(said.size(), c.line_ends.size());
    EXPECT_EQ(said.substr(said.size() - c.line_ends.size()), c.line_ends)
        << said;
    if (std::string(c.name) == "next driver") {
      // The title's first tone, 500 Hz, reached ALSA.
      std::string bytes = ReadText(folder.path() + "/alsa-out.raw");
      std::vector<int16_t> s(bytes.size() / 2);
      for (size_t i = 0; i < s.size(); ++i) {
        s[i] =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                 (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
      }
      const int64_t on = FirstAtLeast(s, 0, kThreshold);
      ASSERT_GE(on, 0) << "no sound reached ALSA";
      EXPECT_NEAR(MeasurePitch(s, on + 480, on + 4800), 500, 5);
    }
  }
}

}  // namespace
