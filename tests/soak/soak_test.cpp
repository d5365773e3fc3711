// Soak: many random headless sessions of the real program - random clicks,
// keys, quits, name entries, settings and table files - and after each the
// files the game wrote must be whole and legal. Run under the sanitizers,
// this is also a hunt for memory faults on every path the monkey finds.
//
// GLINTER_SOAK_RUNS sets the number of sessions (default 150).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include "support/test_machine.h"

using testing_support::RunGlinterHeadless;
using testing_support::TempFolder;

namespace {

struct Target {
  int x1, y1, x2, y2;  // mouse units
};

// Where a player clicks: the menu, the options, the prompts, the pages.
const Target kTargets[] = {
    {94, 64, 461, 81},     // menu: play
    {94, 88, 461, 105},    // menu: instructions
    {94, 136, 461, 153},   // menu: high scores
    {474, 64, 544, 153},   // menu: quit
    {469, 50, 492, 61},    // options: one player
    {516, 50, 538, 61},    // options: two players
    {108, 141, 211, 152},  // options: pace
    {285, 142, 351, 152},  // options: start
    {405, 142, 518, 152},  // options: exit
    {304, 123, 411, 133},  // options: sound
    {128, 135, 509, 152},  // pages: next/back/leave
    {0, 0, 639, 199},      // anywhere
};

const int kGameKeys[] = {2, 3, 4, 5, 2, 3, 4, 5, 1, 21, 49, 28, 14, 57,
                         30, 48, 46, 79, 80, 18, 16};

std::string RandomScript(std::mt19937& rng, bool& closes) {
  std::ostringstream s;
  s << "glinter-replay 1\n";
  s << "start 2026-" << 1 + rng() % 12 << "-" << 10 + rng() % 18 << "T"
    << 10 + rng() % 13 << ":" << 10 + rng() % 50 << ":" << 10 + rng() % 50
    << "\n";
  s << "fm " << (rng() % 3 ? "yes" : "no") << "\n";
  double t = 300;
  const int events = 40 + static_cast<int>(rng() % 400);
  for (int i = 0; i < events; ++i) {
    t += 40 + rng() % 700;
    if (rng() % 3 == 0) {
      const int key = kGameKeys[rng() % (sizeof kGameKeys / sizeof *kGameKeys)];
      s << t << " key " << key << "\n";
      continue;
    }
    const Target& a = kTargets[rng() % (sizeof kTargets / sizeof *kTargets)];
    const int x = a.x1 + static_cast<int>(rng() % (a.x2 - a.x1 + 1));
    const int y = a.y1 + static_cast<int>(rng() % (a.y2 - a.y1 + 1));
    s << t << " move " << x << " " << y << "\n";
    const char* button = rng() % 10 == 0 ? "right" : "left";
    s << t + 1 << " press " << button << "\n";
    t += 20 + rng() % 200;
    s << t << " release " << button << "\n";
  }
  closes = rng() % 4 == 0;
  if (closes) s << t + 500 << " close\n";
  s << t + 3000 << " end\n";
  return s.str();
}

std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t max) {
  std::vector<uint8_t> bytes(rng() % (max + 1));
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

// A legal table the game could have written, to start from.
std::vector<uint8_t> LegalTable(std::mt19937& rng) {
  std::vector<uint8_t> t(114, 0);
  int score = 60000;
  for (int e = 0; e < 6; ++e) {
    const int length = static_cast<int>(rng() % 17);
    for (int i = 0; i < length; ++i) t[e * 19 + i] = 'A' + rng() % 26;
    score -= static_cast<int>(rng() % 9000);
    if (score < 0) score = 0;
    t[e * 19 + 17] = static_cast<uint8_t>(score);
    t[e * 19 + 18] = static_cast<uint8_t>(score >> 8);
  }
  return t;
}

bool TableIsWhole(const std::vector<uint8_t>& t, std::string& why) {
  if (t.size() != 114) return why = "size " + std::to_string(t.size()), false;
  int previous = 65536;
  for (int e = 0; e < 6; ++e) {
    bool nul = false;
    for (int i = 0; i < 17; ++i) nul = nul || t[e * 19 + i] == 0;
    if (!nul) return why = "entry " + std::to_string(e + 1) + " has no NUL", false;
    const int score = t[e * 19 + 17] | (t[e * 19 + 18] << 8);
    if (score > previous) return why = "not sorted", false;
    previous = score;
  }
  return true;
}

TEST(Soak, RandomSessionsLeaveWholeLegalFiles) {
  const char* runs_text = std::getenv("GLINTER_SOAK_RUNS");
  const int runs = runs_text ? std::atoi(runs_text) : 150;
  std::mt19937 rng(20261215);
  int games_written = 0;
  for (int run = 0; run < runs; ++run) {
    TempFolder folder;
    folder.CopyResourceFile();
    // Whatever a player's folder may hold.
    switch (rng() % 5) {
      case 0: break;
      case 1: folder.Write("GLINT2_1.CFG", RandomBytes(rng, 6)); break;
      case 2: folder.Write("GLINTER.NHS", RandomBytes(rng, 130)); break;
      case 3: folder.Write("GLINTER.NHS", LegalTable(rng)); break;
      case 4:
        folder.Write("GLINTER.NHS", LegalTable(rng));
        chmod((folder.path() + "/GLINTER.NHS").c_str(), 0444);
        break;
    }
    if (rng() % 4 == 0) folder.Write("GLINTER.PHS", RandomBytes(rng, 130));
    bool closes = false;
    const std::string script = RandomScript(rng, closes);
    int status = -1;
    const std::string trace = RunGlinterHeadless(folder, script, status);
    const auto stderr_bytes = folder.Read("stderr.txt");
    const std::string errors(stderr_bytes.begin(), stderr_bytes.end());
    ASSERT_EQ(status, 0) << "run " << run << "\n" << errors << "\n" << script;
    ASSERT_TRUE(errors.empty()) << "run " << run << "\n" << errors;

    if (trace.find(" write GLINTER.NHS ") != std::string::npos) {
      ++games_written;
      std::string why;
      ASSERT_TRUE(TableIsWhole(folder.Read("GLINTER.NHS"), why))
          << "run " << run << ": " << why << "\n" << script;
    }
    if (trace.find(" write GLINT2_1.CFG ") != std::string::npos) {
      const auto cfg = folder.Read("GLINT2_1.CFG");
      ASSERT_EQ(cfg.size(), 3u) << "run " << run;
      EXPECT_TRUE(cfg[0] == 3 || cfg[0] == 6 || cfg[0] == 9) << "run " << run;
      EXPECT_TRUE(cfg[1] == 1 || cfg[1] == 2) << "run " << run;
      EXPECT_TRUE(cfg[2] >= 1 && cfg[2] <= 3) << "run " << run;
    }
    // No temporary file is ever left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      ASSERT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
          << "run " << run << ": " << entry.path();
    }
  }
  std::printf("soak: %d sessions, %d with a table written\n", runs, games_written);
}

}  // namespace
