// Whatever the folder holds under the name of a table or of the settings,
// a whole game (the start-up's settings, a score that enters the table,
// the name entry and the sort, the second table's listing, Quit) reads
// what it may, never writes what it may not, never changes what the user
// set up around a file, and leaves nothing behind. Run as this user and,
// when the suite runs as root, as an ordinary user too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "../scores/scores_test_util.h"
#include "child_process.h"
#include "folder_state.h"
#include "game_bot.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "scores/score_file.h"
#include "scores/score_record.h"
#include "support/test_machine.h"
#include "temporaries.h"
#include "whole_game_child.h"

namespace {

using files_test::Bytes;
using files_test::ChildResult;
using files_test::Entry;
using files_test::Image;
using files_test::Kind;
using files_test::Look;
using files_test::NameOf;
using files_test::Played;
using files_test::RunInChild;
using files_test::State;
using files_test::Temporaries;
using testing_support::TempFolder;

// Who plays: the user the suite runs as, or (as root) an ordinary user.
enum class Who { kThisUser, kOrdinaryUser };

struct Case {
  const char* label;
  State state;
  // Whether the game reads the file's contents (else the defaults) and
  // whether a write to it succeeds, for an ordinary player and for root.
  bool reads_as_user, writes_as_user;
  bool reads_as_root, writes_as_root;
};

const Case kCases[] = {
    {"Missing", State::kMissing, false, true, false, true},
    {"Empty", State::kEmpty, true, true, true, true},
    {"Short", State::kShort, true, true, true, true},
    {"Long", State::kLong, true, true, true, true},
    {"AllFF", State::kAllFF, true, true, true, true},
    {"Mode0200", State::kMode0200, false, false, true, true},
    {"Mode0400", State::kMode0400, true, false, true, false},
    {"Mode0000", State::kMode0000, false, false, true, false},
    {"OtherUsers0644", State::kOtherUsers0644, true, false, true, true},
    {"Directory", State::kDirectory, false, false, false, false},
    {"Fifo", State::kFifo, false, false, false, false},
    {"LinkToTable", State::kLinkToTable, true, true, true, true},
    {"DanglingLink", State::kDanglingLink, false, false, false, false},
    {"ReadOnlyFolder", State::kReadOnlyFolder, true, false, true, true},
    {"FullDisk", State::kFullDisk, true, false, true, false},
};

// ---- the table of cases -----------------------------------------------

struct Param {
  Kind kind;
  Case c;
  Who player;
};

std::string Label(const Param& p) {
  const char* kind[] = {"GameTable", "SecondTable", "Settings"};
  return std::string(kind[static_cast<int>(p.kind)]) + "_" + p.c.label +
         (p.player == Who::kOrdinaryUser ? "_AsOrdinaryUser" : "");
}

void PrintTo(const Param& p, std::ostream* os) { *os << Label(p); }

std::string ParamName(const testing::TestParamInfo<Param>& info) {
  return Label(info.param);
}

std::vector<Param> AllParams() {
  std::vector<Param> all;
  for (Kind kind : {Kind::kGameTable, Kind::kSecondTable, Kind::kSettings}) {
    for (const Case& c : kCases) {
      for (Who p : {Who::kThisUser, Who::kOrdinaryUser}) {
        all.push_back({kind, c, p});
      }
    }
  }
  return all;
}

class FolderStates : public testing::TestWithParam<Param> {};

TEST_P(FolderStates, WholeGameReadsWhatItMayAndWritesOnlyWhatItMay) {
  if (!game_test::ArtReady()) GTEST_SKIP() << "GLINTER.DAT not built";
  const Param& param = GetParam();
  const Case& c = param.c;
  const bool root_suite = ::geteuid() == 0;
  if (param.player == Who::kOrdinaryUser && !root_suite) {
    GTEST_SKIP() << "the suite already runs as an ordinary user";
  }
  if (c.state == State::kOtherUsers0644 && !root_suite) {
    GTEST_SKIP() << "only root can give a file to another user";
  }
  const bool as_root = root_suite && param.player == Who::kThisUser;
  const uid_t uid =
      param.player == Who::kOrdinaryUser ? files_test::kNobody : ::getuid();
  const gid_t gid =
      param.player == Who::kOrdinaryUser ? files_test::kNogroup : ::getgid();
  const uid_t other = as_root ? files_test::kNobody : 0;
  const bool reads = as_root ? c.reads_as_root : c.reads_as_user;
  const bool writes = as_root ? c.writes_as_root : c.writes_as_user;
  const std::string name = NameOf(param.kind);

  TempFolder folder;
  ::chmod(folder.path().c_str(), 0777);
  ::chown(folder.path().c_str(), uid, gid);
  const std::string holder =
      files_test::MakeState(param.kind, c.state, uid, gid, other);
  if (c.state == State::kReadOnlyFolder) ::chmod(folder.path().c_str(), 0555);
  const Entry name_before = Look(name);
  const Entry holder_before = Look(holder);
  const Bytes content = files_test::ContentFor(param.kind, c.state);

  const ChildResult child = RunInChild(
      [&] { return files_test::PlayAWholeGame(c.state == State::kFullDisk); },
      uid, gid);
  ::chmod(folder.path().c_str(), 0777);
  ASSERT_TRUE(child.exited) << "killed by signal " << child.status;
  ASSERT_EQ(child.status, 0) << child.error;
  const Played played = files_test::Decode(child.report);
  ASSERT_EQ(played.points, 45);

  // What the game read.
  const bool missing =
      c.state == State::kMissing || c.state == State::kDanglingLink;
  const Bytes table_read =
      param.kind != Kind::kSettings && reads
          ? Image(DecodeRecord(content.data(), content.size()))
          : Image(DefaultTable());
  switch (param.kind) {
    case Kind::kSettings:
      EXPECT_EQ(played.settings_read,
                files_test::SettingsAsRead(content, reads));
      break;
    case Kind::kGameTable:
      EXPECT_EQ(played.game_table_read, table_read);
      break;
    case Kind::kSecondTable:
      EXPECT_EQ(played.second_read, table_read);
      break;
  }

  // What the game wanted to write, and whether it should be there.
  bool wants_write = true;
  Bytes wanted;
  if (param.kind == Kind::kSettings) {
    wanted = played.settings_read;
  } else if (param.kind == Kind::kSecondTable) {
    wants_write = missing;  // only a missing one is created
    wanted = Image(DefaultTable());
  } else {
    const PlayerScores read =
        DecodeRecord(table_read.data(), table_read.size());
    const bool enters = 45 > read.entry[5].UserScore;
    EXPECT_EQ(played.name_asked, enters);
    wants_write = enters || missing;
    // The expected table: the lowest entry gives way to ADA 45, who
    // stays below any entry of the same or a higher score.
    std::vector<ScoreEntry> lines(read.entry.begin(), read.entry.begin() + 5);
    ScoreEntry ada{};
    std::copy_n("ADA", 4, ada.UserName);
    ada.UserScore = 45;
    if (enters)
      lines.push_back(ada);
    else
      lines.push_back(read.entry[5]);
    std::stable_sort(
        lines.begin(), lines.end(),
        [](const auto& a, const auto& b) { return a.UserScore > b.UserScore; });
    PlayerScores expected;
    std::copy(lines.begin(), lines.end(), expected.entry.begin());
    wanted = Image(expected);
  }
  // A table is compared line by line (name up to its NUL, and score): the
  // bytes after a name's NUL are the field's own business.
  auto same = [&](const Bytes& a, const Bytes& b) {
    if (param.kind == Kind::kSettings) return a == b;
    return a.size() == b.size() &&
           scores_test::Lines(scores_test::DecodeFile(a)) ==
               scores_test::Lines(scores_test::DecodeFile(b));
  };

  // What landed, and what the player set up stays as it was.
  const Entry name_after = Look(name);
  const bool lands = wants_write && writes;
  if (lands) {
    EXPECT_TRUE(same(files_test::ReadAsRoot(holder), wanted));
    if (name_before.exists) {
      const Entry holder_after = Look(holder);
      EXPECT_EQ(holder_after.mode, holder_before.mode);
      EXPECT_EQ(holder_after.uid, holder_before.uid);
      EXPECT_EQ(name_after.link, name_before.link);
    }
  } else {
    EXPECT_EQ(name_after, name_before);
    EXPECT_EQ(Look(holder), holder_before);
  }
  // A refused or failed write is told once, by name.
  const std::string told = "glinter: could not save '" + name + "': ";
  const size_t first = child.error.find(told);
  if (wants_write && !writes) {
    EXPECT_NE(first, std::string::npos) << child.error;
    EXPECT_EQ(child.error.find(told, first + 1), std::string::npos)
        << child.error;
  } else {
    EXPECT_EQ(first, std::string::npos) << child.error;
  }
  // Nothing left behind, here or beside a link's target.
  EXPECT_TRUE(Temporaries(".").empty());
  if (std::filesystem::is_directory("real")) {
    EXPECT_TRUE(Temporaries("real").empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Files, FolderStates, testing::ValuesIn(AllParams()),
                         ParamName);

}  // namespace
