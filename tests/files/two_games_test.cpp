// Two games in one folder, both with a score for the table: the second
// one's name entry is run at every step of the first's (held there in a
// child process), and no entry is lost. From its read of the table to its
// write landing, a game holds the folder: the other waits for it, then
// enters its name into the table as it is then. A score that no longer
// makes the table leaves it as it is, and its player is told.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "../scores/scores_test_util.h"
#include "child_process.h"
#include "folder_state.h"
#include "machine/core/dos_files.h"
#include "machine/host_files/atomic_write.h"
#include "name_entry_run.h"
#include "temporaries.h"

namespace {

using testing_support::TempFolder;
using Lines = std::vector<std::pair<std::string, int>>;

// ---- the child's side --------------------------------------------------

// Set in the child only: where it reports, where it is told to go on,
// and the step it is to stop at (counted over every step of its update).
int g_report_fd = -1;
int g_go_fd = -1;
int g_hold_at = 0;
int g_steps = 0;

void Say(const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t n =
      ::write(g_report_fd, text.data(), text.size());
}

void AwaitGo() {
  char byte;
  while (::read(g_go_fd, &byte, 1) < 0 && errno == EINTR) {
  }
}

void Step(const char* name) {
  if (++g_steps != g_hold_at) return;
  Say(std::string("held ") + name);
  AwaitGo();
}

void OnUpdateStep(pc::UpdateStep step) {
  switch (step) {
    case pc::UpdateStep::kWaitingForLock:
      Say("waiting");
      return;
    case pc::UpdateStep::kLocked:
      return Step("locked");
    case pc::UpdateStep::kStaged:
      return Step("staged");
    case pc::UpdateStep::kReleased:
      return Step("released");
  }
}

int OnReplaceStep(pc::ReplaceStep step) {
  const char* names[] = {"temporary created", "written", "before rename",
                         "renamed", "folder flushed"};
  Step(names[static_cast<int>(step)]);
  return 0;
}

// ---- the test's side ---------------------------------------------------

// One game in a child process: its score tested, then (when told to go
// on) the name typed; it reports each point it reaches as a line.
class Game {
 public:
  // `hold_at`: the step of its update to stop at (0: none); with
  // `hold_after_test` it also stops after the entry test.
  Game(const std::string& name, unsigned score, int hold_at,
       bool hold_after_test, uid_t uid, gid_t gid) {
    int report[2], go[2], error[2];
    if (::pipe(report) != 0 || ::pipe(go) != 0 || ::pipe(error) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(report[0]);
      ::close(go[1]);
      ::close(error[0]);
      ::dup2(error[1], 2);
      if (uid != ::getuid() && (::setgroups(0, nullptr) != 0 ||
                                ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
        ::_exit(120);
      }
      g_report_fd = report[1];
      g_go_fd = go[0];
      g_hold_at = hold_at;
      pc::SetUpdateStepHookForTesting(OnUpdateStep);
      // The test decides when the other game goes on, however slow the
      // machine: no wait here is to run out.
      pc::SetUpdateLockWaitForTesting(600'000);
      pc::SetReplaceStepHookForTesting(OnReplaceStep);
      files_test::PlayNameEntry(name, score, [&] {
        if (!hold_after_test) return;
        Say("tested");
        AwaitGo();
      });
      ::_exit(0);
    }
    ::close(report[1]);
    ::close(go[0]);
    ::close(error[1]);
    report_ = report[0];
    go_ = go[1];
    error_ = error[0];
  }

  ~Game() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {report_, go_, error_}) {
      if (fd >= 0) ::close(fd);
    }
  }

  // The next point it reports, "" when it ended without another. A game
  // that says nothing for a minute is hung: "hung".
  std::string Next() {
    std::string line;
    for (;;) {
      pollfd p{report_, POLLIN, 0};
      if (::poll(&p, 1, 60'000) <= 0) return "hung";
      char c;
      const ssize_t n = ::read(report_, &c, 1);
      if (n <= 0) return line;
      if (c == '\n') return line;
      line += c;
    }
  }

  void Go() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(go_, &byte, 1);
  }

  // Waits for its end; false when it did not end well. Sets what it told
  // the player on standard error.
  bool End(std::string& told) {
    char buffer[4096];
    for (;;) {
      pollfd p{error_, POLLIN, 0};
      if (::poll(&p, 1, 60'000) <= 0) return false;
      const ssize_t n = ::read(error_, buffer, sizeof buffer);
      if (n <= 0) break;
      told.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = -1;
  int report_ = -1, go_ = -1, error_ = -1;
  bool ended_ = false;
};

PlayerScores StartTable() {
  return scores_test::MakeTable({{"BARTHOLD QUENBY", 200},
                                 {"MORVEN TALISK", 150},
                                 {"ISOLDE FARQIN", 120},
                                 {"OSWIN DRAVELHOLM", 90},
                                 {"ROSALIND VETTEN", 12},
                                 {"ANSEL KORRIGAN", 10}});
}

const Lines kTop = {{"BARTHOLD QUENBY", 200},
                    {"MORVEN TALISK", 150},
                    {"ISOLDE FARQIN", 120},
                    {"OSWIN DRAVELHOLM", 90}};

Lines Top(const Lines& last_two) {
  Lines all = kTop;
  all.insert(all.end(), last_two.begin(), last_two.end());
  return all;
}

struct Scenario {
  const char* label;
  unsigned second_score;
  Lines expected;  // whichever game goes first
  // Whether the second game's player is told that the score no longer
  // makes the table, when its update comes after the first game's.
  bool told_when_after;
};

const Scenario kScenarios[] = {
    // Both beat the two lowest entries: both are kept.
    {"BothEntriesAreKept", 18, Top({{"AUDIT", 45}, {"BRAVO", 18}}), false},
    // BRAVO 11 beat the lowest entry when its game ended, but no longer
    // does once AUDIT 45 is in: the table stays as AUDIT left it.
    {"ScoreThatNoLongerMakesTheSixIsTold", 11,
     Top({{"AUDIT", 45}, {"ROSALIND VETTEN", 12}}), true},
};

struct Param {
  Scenario scenario;
  bool as_nobody;
};

void PrintTo(const Param& p, std::ostream* os) {
  *os << p.scenario.label << (p.as_nobody ? " as nobody" : "");
}

class TwoGames : public testing::TestWithParam<Param> {};

TEST_P(TwoGames, NoEntryIsLostAtAnyStepOfTheOther) {
  const Param& param = GetParam();
  if (param.as_nobody && ::geteuid() != 0) {
    GTEST_SKIP() << "needs root to play as nobody";
  }
  const uid_t uid = param.as_nobody ? files_test::kNobody : ::getuid();
  const gid_t gid = param.as_nobody ? files_test::kNogroup : ::getgid();
  const Scenario& s = param.scenario;
  const std::string no_longer =
      "glinter: 'GLINTER.NHS': the score " + std::to_string(s.second_score) +
      "00 of BRAVO no longer makes the table: another game entered higher "
      "scores meanwhile; the table is left as it is\n";

  int steps_held_with_the_lock = 0;
  for (int k = 0;; ++k) {
    // k = 0: the second game first; then the first game held at its
    // step k, until it runs through without a step k.
    const bool second_first = k == 0;
    SCOPED_TRACE(second_first ? std::string("second game first")
                              : "first game held at step " + std::to_string(k));
    TempFolder folder;
    ASSERT_EQ(::chown(".", uid, gid), 0);
    folder.Write("GLINTER.NHS", scores_test::FileImage(StartTable()));
    ASSERT_EQ(::chown("GLINTER.NHS", uid, gid), 0);

    // The second game's score is tested against the table as it was
    // before either entry.
    Game second("BRAVO", s.second_score, 0, true, uid, gid);
    ASSERT_EQ(second.Next(), "tested");
    std::string second_told, first_told;
    bool first_held = false, released = false;
    if (second_first) {
      second.Go();
      ASSERT_TRUE(second.End(second_told));
      Game first("AUDIT", 45, 0, false, uid, gid);
      ASSERT_EQ(first.Next(), "");
      ASSERT_TRUE(first.End(first_told));
    } else {
      Game first("AUDIT", 45, k, false, uid, gid);
      const std::string held = first.Next();
      ASSERT_NE(held, "hung");
      first_held = !held.empty();
      released = held == "held released";
      second.Go();
      const std::string next = second.Next();
      ASSERT_NE(next, "hung");
      if (first_held && !released) {
        // From its read to its write landing, the first game holds the
        // folder: the second waits for it.
        EXPECT_EQ(next, "waiting") << held;
        ++steps_held_with_the_lock;
      } else {
        EXPECT_EQ(next, "") << held;
      }
      if (first_held) first.Go();
      ASSERT_TRUE(first.End(first_told));
      ASSERT_TRUE(second.End(second_told));
    }
    EXPECT_EQ(
        scores_test::Lines(scores_test::DecodeFile(folder.Read("GLINTER.NHS"))),
        s.expected);
    EXPECT_EQ(first_told, "");
    const bool second_after = !second_first;
    EXPECT_EQ(second_told, s.told_when_after && second_after ? no_longer : "");
    EXPECT_TRUE(files_test::Temporaries(".").empty());
    if (!second_first && !first_held) break;  // past its last step
  }
  // The read, the two writes of the name entry and the sort (staged),
  // and the four steps of the replacement.
  EXPECT_GE(steps_held_with_the_lock, 7);
}

TEST(TwoGames, TableAnotherGameMadeWhileOursWasMissingIsKept) {
  // This game found no table and made the default one, to be written
  // when it next waits; another game wrote its table in between. The
  // default table does not go over it, and AUDIT enters the other's.
  TempFolder folder;
  const PlayerScores theirs = scores_test::MakeTable({{"ZED", 90},
                                                      {"YVES", 80},
                                                      {"XENA", 70},
                                                      {"WANDA", 60},
                                                      {"VERA", 50},
                                                      {"UMA", 40}});
  ASSERT_TRUE(files_test::PlayNameEntry("AUDIT", 45, [&] {
    folder.Write("GLINTER.NHS", scores_test::FileImage(theirs));
  }));
  const Lines expected = {{"ZED", 90},   {"YVES", 80}, {"XENA", 70},
                          {"WANDA", 60}, {"VERA", 50}, {"AUDIT", 45}};
  EXPECT_EQ(
      scores_test::Lines(scores_test::DecodeFile(folder.Read("GLINTER.NHS"))),
      expected);
}

TEST(TwoGames, AGameThatKeepsTheLockIsNotWaitedForForEver) {
  // A stopped game holds its folder's lock; this one waits the bound (a
  // short one here), says so, and enters its name all the same.
  TempFolder folder;
  folder.Write("GLINTER.NHS", scores_test::FileImage(StartTable()));
  const int held = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const files_test::ChildResult child = files_test::RunInChild([] {
    pc::SetUpdateLockWaitForTesting(200);
    return files_test::PlayNameEntry("AUDIT", 45) ? "Y" : "N";
  });
  ::close(held);
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.report, "Y");
  EXPECT_EQ(child.error,
            "glinter: 'GLINTER.NHS': another game has kept its folder locked "
            "for 0.2 seconds; it is updated without waiting any longer\n");
  EXPECT_EQ(
      scores_test::Lines(scores_test::DecodeFile(folder.Read("GLINTER.NHS"))),
      Top({{"AUDIT", 45}, {"ROSALIND VETTEN", 12}}));
}

std::vector<Param> AllParams() {
  std::vector<Param> all;
  for (const Scenario& s : kScenarios) {
    for (bool nobody : {false, true}) all.push_back({s, nobody});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Files, TwoGames, testing::ValuesIn(AllParams()),
                         [](const auto& info) {
                           return std::string(info.param.scenario.label) +
                                  (info.param.as_nobody ? "_AsNobody" : "");
                         });

}  // namespace
