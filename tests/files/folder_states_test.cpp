// Whatever the folder holds under the name of a table or of the settings,
// a whole game (the start-up's settings, a score that enters the table,
// the name entry and the sort, the second table's listing, Quit) reads
// what it may, never writes what it may not, never changes what the user
// set up around a file, and leaves nothing behind. Run as this user and,
// when the suite runs as root, as an ordinary user too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "child_process.h"
#include "temporaries.h"
#include "game/glinter_game.h"
#include "game_bot.h"
#include "machine/dos_files.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"
#include "scores/score_record.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "support/test_machine.h"
#include "../scores/scores_test_util.h"

namespace {

using files_test::ChildResult;
using files_test::RunInChild;
using files_test::Temporaries;
using testing_support::TempFolder;
using testing_support::TestMachine;
using Bytes = std::vector<uint8_t>;

enum class Kind { kGameTable, kSecondTable, kSettings };
const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::kGameTable: return kGameTableName;
    case Kind::kSecondTable: return kSecondTableName;
    case Kind::kSettings: return kSettingsFileName;
  }
  return "";
}

enum class State {
  kMissing, kEmpty, kShort, kLong, kAllFF, kMode0200, kMode0400, kMode0000,
  kOtherUsers0644, kDirectory, kFifo, kLinkToTable, kDanglingLink,
  kReadOnlyFolder, kFullDisk,
};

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

// ---- the contents put under the name ---------------------------------

PlayerScores KeepTable() {
  PlayerScores t;
  const char* names[6] = {"KEEP ME", "B", "C", "D", "E", "F"};
  const uint16_t scores[6] = {60000, 40, 30, 20, 10, 0};
  for (size_t i = 0; i < 6; ++i) {
    std::copy(names[i], names[i] + std::char_traits<char>::length(names[i]),
              t.entry[i].UserName);
    t.entry[i].UserScore = scores[i];
  }
  return t;
}

Bytes Image(const PlayerScores& t) {
  const RecordBytes r = EncodeRecord(t);
  return {r.begin(), r.end()};
}

Bytes FixtureBytes(Kind kind) {
  return kind == Kind::kSettings ? Bytes{3, 2, 1} : Image(KeepTable());
}

Bytes ContentFor(Kind kind, State state) {
  Bytes b = FixtureBytes(kind);
  switch (state) {
    case State::kEmpty: return {};
    case State::kShort: b.resize(kind == Kind::kSettings ? 1 : 50); return b;
    case State::kLong: b.insert(b.end(), 100, 'J'); return b;
    case State::kAllFF: return Bytes(b.size(), 0xFF);
    default: return b;
  }
}

// What the game makes of `content`: the settings' three values, or the
// table as the game decodes it.
Bytes SettingsAsRead(const Bytes& content, bool readable) {
  const Bytes defaults = {6, 1, 1};
  if (!readable) return defaults;
  Bytes read = defaults;
  if (content.size() > 0 && (content[0] == 3 || content[0] == 6 || content[0] == 9)) read[0] = content[0];
  if (content.size() > 1 && (content[1] == 1 || content[1] == 2)) read[1] = content[1];
  if (content.size() > 2 && content[2] >= 1 && content[2] <= 3) read[2] = content[2];
  return read;
}

// ---- what is under a name: enough to tell that nothing touched it ------

struct Entry {
  bool exists = false;
  mode_t mode = 0;
  uid_t uid = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t mtime_ns = 0;
  std::string link;  // where a link points
  bool operator==(const Entry&) const = default;
};

Entry Look(const std::string& path) {
  Entry e;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return e;
  e = {true, info.st_mode, info.st_uid, info.st_ino, info.st_size,
       info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec, ""};
  if (S_ISLNK(info.st_mode)) e.link = std::filesystem::read_symlink(path);
  return e;
}

Bytes ReadAsRoot(const std::string& path) {
  // The test may have made the file unreadable to itself: look through a
  // mode that allows it, then put the mode back.
  struct stat info {};
  ::stat(path.c_str(), &info);
  ::chmod(path.c_str(), 0600);
  Bytes bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  ::chmod(path.c_str(), info.st_mode & 07777);
  return bytes;
}

// ---- the set-up -------------------------------------------------------

// Makes `state` under `name` in the current folder (the test folder).
// The fixture belongs to `owner` except where the case wants another
// user's file. Returns the path that holds the contents (the link's
// target for a link).
std::string MakeState(Kind kind, State state, uid_t owner, gid_t group,
                      uid_t other) {
  const std::string name = NameOf(kind);
  const Bytes content = ContentFor(kind, state);
  auto write = [&](const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!content.empty()) std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    ::chmod(path.c_str(), 0644);
    if (::chown(path.c_str(), owner, group) != 0 && owner != ::getuid()) {
      ADD_FAILURE() << "chown failed";
    }
  };
  switch (state) {
    case State::kMissing: return name;
    case State::kDirectory: ::mkdir(name.c_str(), 0777); return name;
    case State::kFifo: ::mkfifo(name.c_str(), 0666); return name;
    case State::kDanglingLink:
      ::symlink("elsewhere/NOTHING", name.c_str());
      ::lchown(name.c_str(), owner, group);
      return "elsewhere/NOTHING";
    case State::kLinkToTable: {
      ::mkdir("real", 0777);
      ::chown("real", owner, group);
      write("real/kept");
      ::symlink("real/kept", name.c_str());
      ::lchown(name.c_str(), owner, group);
      return "real/kept";
    }
    default: break;
  }
  write(name);
  if (state == State::kMode0200) ::chmod(name.c_str(), 0200);
  if (state == State::kMode0400) ::chmod(name.c_str(), 0400);
  if (state == State::kMode0000) ::chmod(name.c_str(), 0000);
  if (state == State::kOtherUsers0644) ::chown(name.c_str(), other, group);
  return name;
}

// ---- the game ---------------------------------------------------------

int InjectFullDisk(pc::ReplaceStep step) {
  return step == pc::ReplaceStep::kAfterWriteCall ? ENOSPC : 0;
}

struct Played {
  Bytes settings_read;   // Speed, Player, Sound after the start-up
  Bytes game_table_read; // the table as the game first read it
  Bytes second_read;     // the second table as its listing read it
  int points = -1;
  bool name_asked = false;
};

std::string Encode(const Played& p) {
  std::string s;
  auto put = [&](const Bytes& b) {
    s += std::to_string(b.size()) + ":";
    s.append(b.begin(), b.end());
  };
  put(p.settings_read);
  put(p.game_table_read);
  put(p.second_read);
  s += std::to_string(p.points) + (p.name_asked ? "Y" : "N");
  return s;
}

Played Decode(const std::string& s) {
  Played p;
  size_t at = 0;
  auto get = [&](Bytes& b) {
    const size_t colon = s.find(':', at);
    const size_t n = std::stoul(s.substr(at, colon - at));
    b.assign(s.data() + colon + 1, s.data() + colon + 1 + n);
    at = colon + 1 + n;
  };
  get(p.settings_read);
  get(p.game_table_read);
  get(p.second_read);
  p.points = std::stoi(s.substr(at));
  p.name_asked = s.back() == 'Y';
  return p;
}

// The start-up's settings, one game of one player who scores 45 and
// types ADA when asked, the second table's listing, then Quit.
std::string PlayAWholeGame(bool full_disk) {
  if (full_disk) pc::SetReplaceStepHookForTesting(InjectFullDisk);
  TestMachine m(game_test::GameScript());
  game_test::Bot bot(m, game_test::MissAtStep(6));
  Played p;
  m.Run([&] {
    LoadSettings();
    p.settings_read = {static_cast<uint8_t>(Speed), static_cast<uint8_t>(::Player),
                       static_cast<uint8_t>(Sound)};
    p.game_table_read = Image(OpenFile(kGameTableName));
    init();
    GlinterGame(1, 6, 1, 0);
    p.second_read = Image(OpenFile(kSecondTableName));
    SaveSettings();
  });
  p.points = bot.points(1);
  for (auto prompt : bot.prompts()) {
    p.name_asked = p.name_asked || prompt == game_test::Prompt::kName1;
  }
  return Encode(p);
}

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
  const uid_t uid = param.player == Who::kOrdinaryUser ? files_test::kNobody : ::getuid();
  const gid_t gid = param.player == Who::kOrdinaryUser ? files_test::kNogroup : ::getgid();
  const uid_t other = as_root ? files_test::kNobody : 0;
  const bool reads = as_root ? c.reads_as_root : c.reads_as_user;
  const bool writes = as_root ? c.writes_as_root : c.writes_as_user;
  const std::string name = NameOf(param.kind);

  TempFolder folder;
  ::chmod(folder.path().c_str(), 0777);
  ::chown(folder.path().c_str(), uid, gid);
  const std::string holder = MakeState(param.kind, c.state, uid, gid, other);
  if (c.state == State::kReadOnlyFolder) ::chmod(folder.path().c_str(), 0555);
  const Entry name_before = Look(name);
  const Entry holder_before = Look(holder);
  const Bytes content = ContentFor(param.kind, c.state);

  const ChildResult child = RunInChild(
      [&] { return PlayAWholeGame(c.state == State::kFullDisk); }, uid, gid);
  ::chmod(folder.path().c_str(), 0777);
  ASSERT_TRUE(child.exited) << "killed by signal " << child.status;
  ASSERT_EQ(child.status, 0) << child.error;
  const Played played = Decode(child.report);
  ASSERT_EQ(played.points, 45);

  // What the game read.
  const bool missing =
      c.state == State::kMissing || c.state == State::kDanglingLink;
  const Bytes table_read =
      param.kind != Kind::kSettings && reads ? Image(DecodeRecord(content.data(), content.size()))
                                             : Image(DefaultTable());
  switch (param.kind) {
    case Kind::kSettings:
      EXPECT_EQ(played.settings_read, SettingsAsRead(content, reads));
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
    const PlayerScores read = DecodeRecord(table_read.data(), table_read.size());
    const bool enters = 45 > read.entry[5].UserScore;
    EXPECT_EQ(played.name_asked, enters);
    wants_write = enters || missing;
    // The expected table: the lowest entry gives way to ADA 45, who
    // stays below any entry of the same or a higher score.
    std::vector<ScoreEntry> lines(read.entry.begin(), read.entry.begin() + 5);
    ScoreEntry ada{};
    std::copy_n("ADA", 4, ada.UserName);
    ada.UserScore = 45;
    if (enters) lines.push_back(ada); else lines.push_back(read.entry[5]);
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
      return a.UserScore > b.UserScore;
    });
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
    EXPECT_TRUE(same(ReadAsRoot(holder), wanted));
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
  const std::string told = "glinter: could not save " + name + ": ";
  const size_t first = child.error.find(told);
  if (wants_write && !writes) {
    EXPECT_NE(first, std::string::npos) << child.error;
    EXPECT_EQ(child.error.find(told, first + 1), std::string::npos) << child.error;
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
