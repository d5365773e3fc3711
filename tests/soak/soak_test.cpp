// Soak: many random headless sessions of the real program - random clicks,
// keys, quits, name entries - in random folders, hostile ones included
// (tables and settings unreadable, another user's, links, FIFOs,
// directories, a read-only folder), played by root and, when the suite
// runs as root, by an ordinary user, and some killed at an exact step of a
// file write. After each, every file is as it was or whole and legal, with
// its owner, mode and kind kept, and nothing is left over once the game
// has started again. Under the sanitizers this is also a hunt for memory
// faults on every path the monkey finds.
//
// GLINTER_SOAK_RUNS sets the number of sessions (default 150).
// GLINTER_SOAK_SEED sets the seed: a number, or "random" for a fresh one.
// Unset, the seed is fixed, so that the suite gives the same verdict on
// every run; the seed is printed either way, to rerun a failure.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "game_files.h"
#include "game_process.h"
#include "random_session.h"
#include "support/other_user.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using soak::Before;
using soak::Ending;
using soak::Session;
using soak::State;
using testing_support::kNobody;
using testing_support::kNogroup;
using testing_support::TempFolder;

TEST(Soak, RandomSessionsInEveryFolderStateLeaveNoFileLostOrTorn) {
  const char* runs_text = std::getenv("GLINTER_SOAK_RUNS");
  const int runs = runs_text ? std::atoi(runs_text) : 150;
  const uint32_t seed = soak::SoakSeed();
  std::printf("soak seed %u (rerun with GLINTER_SOAK_SEED=%u)\n", seed, seed);
  std::fflush(stdout);
  SCOPED_TRACE("GLINTER_SOAK_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  const bool root = geteuid() == 0;
  int tables_written = 0;
  int kills = 0;
  for (int run = 0; run < runs; ++run) {
    const Session session = soak::RandomSession(rng, root);
    bool closes = false;
    const std::string script = soak::RandomScript(rng, closes);
    SCOPED_TRACE("run " + std::to_string(run) + ": " + soak::Describe(session));
    const uid_t user = session.as_nobody ? kNobody : geteuid();

    TempFolder folder;
    folder.CopyResourceFile();
    soak::SideFolder side;  // the script, the logs and the links' targets
    const std::string targets = side.path + "/targets";
    mkdir(targets.c_str(), 0755);
    const std::string script_path = side.path + "/session.replay";
    const std::string restart_path = side.path + "/restart.replay";
    soak::WriteAll(script_path,
                   std::vector<uint8_t>(script.begin(), script.end()));
    const std::string restart = "glinter-replay 1\n2000 end\n";
    soak::WriteAll(restart_path,
                   std::vector<uint8_t>(restart.begin(), restart.end()));
    if (session.as_nobody) {
      for (const std::string& p : {folder.path(), side.path, targets}) {
        if (chown(p.c_str(), kNobody, kNogroup) != 0) {
        }
      }
      chmod(side.path.c_str(), 0755);
    }
    std::map<std::string, Before> before;
    // The data file, and the printer file the game may write.
    std::set<std::string> expected = {"GLINTER.DAT", "GLINTER.PRN"};
    std::set<std::string> expected_targets;
    for (const auto& [name, state] : session.states) {
      before[name] =
          soak::LayOut(folder.path(), targets, name, state, user, rng);
      expected.insert(name);
      if (state == State::kLinkToFile) {
        expected_targets.insert(
            fs::path(before[name].link).filename().string());
      }
      if (state == State::kHardLink) {
        expected_targets.insert(
            fs::path(before[name].hard_link).filename().string());
      }
    }
    if (session.read_only_folder) chmod(folder.path().c_str(), 0555);

    const Ending ending = soak::RunGame(folder.path(), side.path, script_path,
                                        session.as_nobody, session.kill_at);
    EXPECT_TRUE(ending.finished) << "the game spun\n" << script;
    EXPECT_FALSE(soak::SanitizerSpoke(ending.errors)) << ending.errors;
    const bool killed = WIFSIGNALED(ending.raw_status) &&
                        WTERMSIG(ending.raw_status) == SIGKILL;
    if (session.kill_at.empty() || !killed) {
      EXPECT_TRUE(WIFEXITED(ending.raw_status) &&
                  WEXITSTATUS(ending.raw_status) == 0)
          << "status " << ending.raw_status << "\n"
          << ending.errors << script;
    }
    for (const auto& [name, b] : before) {
      soak::CheckFile(folder.path(), name, b, user, session.read_only_folder);
    }
    if (killed) {
      ++kills;
      // The next start finds what the kill left and tidies it.
      const Ending next = soak::RunGame(folder.path(), side.path, restart_path,
                                        session.as_nobody, "");
      EXPECT_TRUE(next.finished) << "the next start spun";
      EXPECT_TRUE(WIFEXITED(next.raw_status) &&
                  WEXITSTATUS(next.raw_status) == 0)
          << next.errors;
      for (const auto& [name, b] : before) {
        soak::CheckFile(folder.path(), name, b, user, session.read_only_folder);
      }
    }
    EXPECT_EQ(soak::LeftOver(folder.path(), expected),
              std::vector<std::string>{})
        << "left behind in the game's folder";
    EXPECT_EQ(soak::LeftOver(targets, expected_targets),
              std::vector<std::string>{})
        << "left behind beside a link's target";
    struct stat table {};
    if (lstat((folder.path() + "/GLINTER.NHS").c_str(), &table) == 0 &&
        S_ISREG(table.st_mode) &&
        before["GLINTER.NHS"].bytes != folder.Read("GLINTER.NHS")) {
      ++tables_written;
    }

    chmod(folder.path().c_str(), 0755);
  }
  std::printf("soak: %d sessions, %d with a table written, %d killed\n", runs,
              tables_written, kills);
}

}  // namespace
