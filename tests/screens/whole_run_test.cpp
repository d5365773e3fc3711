// The whole program, run headless from the start-up click to Quit.
#include <gtest/gtest.h>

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
          all_tones.begin(), all_tones.begin() + std::min<size_t>(14, all_tones.size()));
      EXPECT_EQ(tune_tones, (std::vector<std::string>{
                                "tone 500", "tone off", "tone 400", "tone off",
                                "tone 300", "tone off", "tone 200", "tone off",
                                "tone 300", "tone off", "tone 400", "tone off",
                                "tone 500", "tone off"}));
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

}  // namespace
