// The whole program, run headless from the start-up click to Quit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screens_test_util.h"

namespace {

using screens_test::Click;
using testing_support::RunGlinterHeadless;
using testing_support::TempFolder;

std::vector<std::string> Lines(const std::string& trace) {
  std::vector<std::string> out;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The event of a trace line (after its time).
std::string EventOf(const std::string& line) {
  const size_t space = line.find(' ');
  return space == std::string::npos ? line : line.substr(space + 1);
}

std::vector<std::string> EventsStarting(const std::vector<std::string>& lines,
                                        const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    const std::string event = EventOf(line);
    if (event.compare(0, prefix.size(), prefix) == 0) out.push_back(event);
  }
  return out;
}

// Start-up click; the intro's two clicks; Play; on the options screen two
// players, pace 9 and quiet, then exit; Quit.
std::string WholeRun(const char* fm) {
  return std::string("glinter-replay 1\nstart 2026-12-15T21:30:00\nfm ") + fm +
         "\n" + Click(1000, 320, 100) + Click(12000, 320, 100) +
         Click(13000, 320, 100) + Click(14000, 200, 70) +
         Click(15000, 530, 55) + Click(15500, 200, 145) +
         Click(16000, 358, 128) + Click(16500, 450, 148) +
         Click(17500, 500, 100) + "20000 end\n";
}

struct RunCase {
  const char* fm;
  const char* tune_prefix;  // how the title tune sounds
  const char* silent_prefix;
};

TEST(WholeRun, FromStartToQuit) {
  const RunCase cases[] = {{"yes", "opl A0 ", "tone 500"},
                           {"no", "tone ", "opl A0 "}};
  for (const RunCase& c : cases) {
    SCOPED_TRACE(std::string("fm ") + c.fm);
    TempFolder folder;
    folder.CopyResourceFile();
    int status = -1;
    const std::vector<std::string> lines =
        Lines(RunGlinterHeadless(folder, WholeRun(c.fm), status));
    EXPECT_EQ(status, 0);
    ASSERT_FALSE(lines.empty());

    // Black, the splash, its 64 fade steps, then the title's palette; the
    // menu loads none of its own.
    EXPECT_EQ(EventsStarting(lines, "palette").size(), 67u);
    EXPECT_EQ(EventsStarting(lines, "mode"),
              (std::vector<std::string>{"mode 13", "mode 3"}));

    // The tune's seven steps, before the menu's first click tones.
    std::vector<std::string> tune;
    for (const std::string& event : EventsStarting(lines, c.tune_prefix)) {
      if (event == "tone off" || event == "tone 100") break;
      tune.push_back(event);
    }
    if (std::string(c.fm) == "yes") {
      EXPECT_EQ(tune, (std::vector<std::string>{
                          "opl A0 01", "opl A0 4C", "opl A0 97", "opl A0 E2",
                          "opl A0 97", "opl A0 4C", "opl A0 01"}));
    } else {
      const std::vector<std::string> all_tones = EventsStarting(lines, "tone");
      const std::vector<std::string> tune_tones(
          all_tones.begin(),
          all_tones.begin() +
              std::min<std::ptrdiff_t>(
                  14, static_cast<std::ptrdiff_t>(all_tones.size())));
      EXPECT_EQ(tune_tones,
                (std::vector<std::string>{
                    "tone 500", "tone off", "tone 400", "tone off", "tone 300",
                    "tone off", "tone 200", "tone off", "tone 300", "tone off",
                    "tone 400", "tone off", "tone 500", "tone off"}));
    }
    if (std::string(c.fm) == "yes") {
      EXPECT_EQ(EventsStarting(lines, c.silent_prefix).size(), 0u);
    }
    // Play's click on the menu: hum, blip, silence; Quit is silent.
    const std::vector<std::string> tones = EventsStarting(lines, "tone");
    ASSERT_GE(tones.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(tones.end() - 3, tones.end()),
              (std::vector<std::string>{"tone 100", "tone 300", "tone off"}));

    // The cursor shows on the menu and the options screen only.
    EXPECT_EQ(EventsStarting(lines, "cursor on").size(), 6u);
    EXPECT_EQ(EventsStarting(lines, "exit"),
              (std::vector<std::string>{"exit 0"}));
    EXPECT_EQ(folder.Read("GLINT2_1.CFG"), (std::vector<uint8_t>{9, 2, 2}));
  }
}

struct TimedEvent {
  double ms;
  std::string event;
};

std::vector<TimedEvent> Timed(const std::vector<std::string>& lines) {
  std::vector<TimedEvent> out;
  for (const std::string& line : lines) {
    out.push_back({std::strtod(line.c_str(), nullptr), EventOf(line)});
  }
  return out;
}

// Events starting with `prefix` from `from_ms` up to (not including)
// `to_ms`.
std::vector<std::string> Between(const std::vector<TimedEvent>& events,
                                 double from_ms, double to_ms,
                                 const std::string& prefix) {
  std::vector<std::string> out;
  for (const TimedEvent& e : events) {
    if (e.ms >= from_ms && e.ms < to_ms &&
        e.event.compare(0, prefix.size(), prefix) == 0) {
      out.push_back(e.event);
    }
  }
  return out;
}

std::vector<std::string> Tones(std::initializer_list<int> hz) {
  std::vector<std::string> out;
  for (int h : hz) {
    out.push_back("tone " + std::to_string(h));
    out.push_back("tone off");
  }
  return out;
}

// The buzz of a miss: 500 Hz down to 100 Hz in steps of 50.
const std::vector<std::string> kBuzz = {
    "tone 500", "tone 450", "tone 400", "tone 350", "tone 300",
    "tone 250", "tone 200", "tone 150", "tone 100", "tone off"};

// A table whose lowest entry is 0, so any point enters it.
std::vector<uint8_t> LowTable() {
  const char* names[6] = {"ALBA", "BRAN", "CORA", "DUNE", "ELKE", "FENN"};
  const int scores[6] = {9, 8, 7, 6, 5, 0};
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 6; ++i) {
    std::string name = names[i];
    name.resize(17, '\0');
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(static_cast<uint8_t>(scores[i]));
    bytes.push_back(0);
  }
  return bytes;
}

// The Overview's typical game, step by step, from the replay in
// typical_game.replay (its times are quoted below).
TEST(WholeRun, TypicalGame) {
  std::ifstream in(GLINTER_SOURCE_DIR "/tests/screens/typical_game.replay");
  ASSERT_TRUE(in.good());
  std::stringstream script;
  script << in.rdbuf();
  TempFolder folder;
  folder.CopyResourceFile();
  folder.Write("GLINTER.NHS", LowTable());
  int status = -1;
  const std::vector<TimedEvent> e =
      Timed(Lines(RunGlinterHeadless(folder, script.str(), status)));
  EXPECT_EQ(status, 0);

  // 1. Play on the menu: hum while held, blip on release, the options
  // screen waits with the cursor shown.
  EXPECT_EQ(Between(e, 14000, 14500, "tone"),
            (std::vector<std::string>{"tone 100", "tone 300", "tone off"}));
  EXPECT_EQ(Between(e, 14080, 14500, "cursor"),
            (std::vector<std::string>{"cursor on"}));
  // 2. Start: the cursor goes for the game, whose screen is drawn.
  EXPECT_EQ(Between(e, 15080, 15081, "cursor"),
            (std::vector<std::string>{"cursor off"}));
  // 3. The player's prompt waits for its click; nothing sounds.
  EXPECT_FALSE(Between(e, 15080, 16000, "wait").empty());
  EXPECT_TRUE(Between(e, 15080, 16000, "tone").empty());
  EXPECT_FALSE(Between(e, 15080, 16000, "frame").empty());
  // 4. About a second later the first colour plays.
  const std::vector<TimedEvent> first_tone = [&] {
    std::vector<TimedEvent> out;
    for (const TimedEvent& t : e) {
      if (t.ms > 16060 && t.event.compare(0, 5, "tone ") == 0) out.push_back(t);
    }
    return out;
  }();
  ASSERT_FALSE(first_tone.empty());
  EXPECT_EQ(first_tone[0].event, "tone 500");
  EXPECT_GT(first_tone[0].ms, 16060 + 1000);
  EXPECT_LT(first_tone[0].ms, 16060 + 1100);
  // 5. The right key echoes its pad; the step repeats one colour longer;
  // a wrong key buzzes. Three rounds, one miss each.
  EXPECT_EQ(Between(e, 17600, 19600, "tone"), Tones({500, 500, 500}));
  EXPECT_EQ(Between(e, 19600, 20000, "tone"), Tones({500}));
  EXPECT_EQ(Between(e, 20000, 23000, "tone"), kBuzz);
  EXPECT_EQ(Between(e, 23000, 24600, "tone"), Tones({300}));
  EXPECT_EQ(Between(e, 24600, 27600, "tone"), kBuzz);
  EXPECT_EQ(Between(e, 27600, 29200, "tone"), Tones({500}));
  EXPECT_EQ(Between(e, 29200, 32200, "tone"), kBuzz);
  // 6. The two points enter the table under the typed name, sorted in;
  // the entry and the sort reach the disk as one replacement.
  EXPECT_EQ(Between(e, 32800, 32801, "write GLINTER.NHS"),
            std::vector<std::string>{"write GLINTER.NHS 114"});
  const std::vector<uint8_t> table = folder.Read("GLINTER.NHS");
  ASSERT_EQ(table.size(), 114u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&table[5 * 19])), "BOT");
  EXPECT_EQ(table[5 * 19 + 17], 2);
  // 7. The game-over picture waits for its click; then the options screen
  // is back, with the cursor, until its exit and the menu's Quit.
  EXPECT_TRUE(Between(e, 32801, 34060, "cursor").empty());
  EXPECT_EQ(Between(e, 34060, 35000, "cursor"),
            (std::vector<std::string>{"cursor on"}));
  EXPECT_EQ(Between(e, 36080, 40000, "write"),
            (std::vector<std::string>{"write GLINT2_1.CFG 3"}));
  EXPECT_EQ(folder.Read("GLINT2_1.CFG"), (std::vector<uint8_t>{3, 1, 1}));
}

}  // namespace
