// A table in a folder the player shares or has set up with care: chains
// of links, an ACL, extended attributes, a second hard link. A name entry
// writes through what it may, keeps every grant the player made and
// makes none, and leaves alone (telling why) what it may not write.
// Played as this user and, when the suite runs as root, as nobody.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../scores/scores_test_util.h"
#include "child_process.h"
#include "folder_state.h"
#include "name_entry_run.h"
#include "temporaries.h"

namespace {

using files_test::Bytes;
using files_test::Entry;
using files_test::Look;
using testing_support::TempFolder;

// A user who is neither the player nor root, to own what the player did
// not make: nobody when root plays, Debian's daemon when nobody plays.
constexpr uid_t kDaemon = 1;

struct Players {
  uid_t uid;
  gid_t gid;
  uid_t other;  // another user
};

// Names of the test's fixtures (created in the test's folder).
constexpr const char* kTable = "GLINTER.NHS";

PlayerScores StartTable() {
  return scores_test::MakeTable({{"BARTHOLD QUENBY", 200},
                                 {"MORVEN TALISK", 150},
                                 {"ISOLDE FARQIN", 120},
                                 {"OSWIN DRAVELHOLM", 90},
                                 {"ROSALIND VETTEN", 12},
                                 {"ANSEL KORRIGAN", 10}});
}

// The start table after AUDIT 45 entered.
std::vector<std::pair<std::string, int>> WithAudit() {
  return {{"BARTHOLD QUENBY", 200},
          {"MORVEN TALISK", 150},
          {"ISOLDE FARQIN", 120},
          {"OSWIN DRAVELHOLM", 90},
          {"AUDIT", 45},
          {"ROSALIND VETTEN", 12}};
}

std::vector<std::pair<std::string, int>> LinesOf(const std::string& path) {
  return scores_test::Lines(
      scores_test::DecodeFile(files_test::ReadAsRoot(path)));
}

void WriteOwned(const std::string& path, const Bytes& bytes, uid_t uid,
                gid_t gid) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
}

void MakeFolder(const std::string& path, uid_t uid, gid_t gid) {
  std::filesystem::create_directories(path);
  ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
}

void MakeLink(const std::string& target, const std::string& at, uid_t uid,
              gid_t gid) {
  std::filesystem::create_symlink(target, at);
  ASSERT_EQ(::lchown(at.c_str(), uid, gid), 0);
}

// Every extended attribute of `path` (the ACL among them), by name.
std::map<std::string, std::string> Attributes(const std::string& path) {
  std::map<std::string, std::string> found;
  char names[4096];
  const ssize_t n = ::llistxattr(path.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < n;) {
    const std::string name(names + at);
    char value[4096];
    const ssize_t v =
        ::lgetxattr(path.c_str(), name.c_str(), value, sizeof value);
    found[name] = v < 0 ? "?" : std::string(value, static_cast<size_t>(v));
    at += static_cast<ssize_t>(name.size()) + 1;
  }
  return found;
}

bool Run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// setfacl is there, and the test folders' filesystem keeps ACLs.
bool HaveAcls() {
  TempFolder probe;
  return Run("command -v setfacl") && Run("touch f && setfacl -m u:1:r f");
}

// One case: what the folder holds, and what must hold after AUDIT 45 was
// typed in it.
struct Case {
  const char* label;
  // Builds the folder (the test's current folder, owned by the player).
  std::function<void(const Players&)> make;
  // Where the table's contents are (the end of its links).
  const char* holder;
  bool lands;        // the entry reaches the holder
  const char* told;  // what the player is told (empty: nothing)
  bool needs_acl_tools;
};

std::vector<Case> Cases() {
  const Bytes start = scores_test::FileImage(StartTable());
  // A private file of the player's, 374 bytes, that reads as a table in
  // which AUDIT 45 enters.
  Bytes kPrivate = start;
  kPrivate.resize(374, 'p');
  return {
      {"ChainOfTheirOwnLinks",
       [=](const Players& p) {
         MakeFolder("a", p.uid, p.gid);
         MakeFolder("b", p.uid, p.gid);
         WriteOwned("b/t.nhs", start, p.uid, p.gid);
         MakeLink("../b/t.nhs", "a/l", p.uid, p.gid);
         MakeLink("a/l", kTable, p.uid, p.gid);
       },
       "b/t.nhs", true, "", false},
      {"SecondLinkMadeByAnotherUser",
       [=](const Players& p) {
         MakeFolder("private", p.uid, p.gid);
         WriteOwned("private/victim", kPrivate, p.uid, p.gid);
         MakeFolder("friend", p.other, p.gid);
         MakeLink("../private/victim", "friend/t.nhs", p.other, p.gid);
         MakeLink("friend/t.nhs", kTable, p.uid, p.gid);
       },
       "private/victim", false,
       "could not save 'GLINTER.NHS': it leads through a link made by another "
       "user",
       false},
      {"ThirdLinkMadeByAnotherUser",
       [=](const Players& p) {
         MakeFolder("private", p.uid, p.gid);
         WriteOwned("private/victim", kPrivate, p.uid, p.gid);
         MakeLink("private/victim", "theirs", p.other, p.gid);
         MakeLink("theirs", "mine", p.uid, p.gid);
         MakeLink("mine", kTable, p.uid, p.gid);
       },
       "private/victim", false,
       "could not save 'GLINTER.NHS': it leads through a link made by another "
       "user",
       false},
      {"FolderLinkMadeByAnotherUser",
       [=](const Players& p) {
         MakeFolder("real", p.uid, p.gid);
         WriteOwned("real/t.nhs", start, p.uid, p.gid);
         MakeLink("real", "shared", p.other, p.gid);
         MakeLink("shared/t.nhs", kTable, p.uid, p.gid);
       },
       "real/t.nhs", false,
       "could not save 'GLINTER.NHS': it leads through a link made by another "
       "user",
       false},
      {"AclGrantingAnotherUser",
       [=](const Players& p) {
         WriteOwned(kTable, start, p.uid, p.gid);
         ASSERT_TRUE(Run("setfacl -m u:" + std::to_string(p.other) +
                         ":rw-,g::r-- " + kTable));
       },
       kTable, true, "", true},
      {"FolderDefaultAclOverATableWithout",
       [=](const Players& p) {
         ASSERT_TRUE(
             Run("setfacl -d -m u:" + std::to_string(p.other) + ":rw- ."));
         WriteOwned(kTable, start, p.uid, p.gid);
         ASSERT_TRUE(Run(std::string("setfacl -b ") + kTable));
       },
       kTable, true, "", true},
      {"ExtendedAttributes",
       [=](const Players& p) {
         WriteOwned(kTable, start, p.uid, p.gid);
         const char blob[] = {'\0', '\x01', '\xff', 'z'};
         ASSERT_EQ(
             ::setxattr(kTable, "user.glinter.blob", blob, sizeof blob, 0), 0);
         ASSERT_EQ(::setxattr(kTable, "user.origin", "dos box", 7, 0), 0);
         // Only root sees the trusted namespace, so only root can keep it.
         if (p.uid == 0) {
           ASSERT_EQ(::setxattr(kTable, "trusted.glinter", "t", 1, 0), 0);
         }
       },
       kTable, true, "", false},
      {"SecondHardLink",
       [=](const Players& p) {
         WriteOwned(kTable, start, p.uid, p.gid);
         MakeFolder("other", p.uid, p.gid);
         ASSERT_EQ(::link(kTable, "other/t.nhs"), 0);
       },
       kTable, false,
       "could not save 'GLINTER.NHS': it has other hard links, which a new "
       "file "
       "would part",
       false},
  };
}

struct Param {
  Case c;
  bool as_nobody;
};

std::string Label(const Param& p) {
  return std::string(p.c.label) + (p.as_nobody ? "_AsNobody" : "");
}

std::vector<Param> AllParams() {
  std::vector<Param> all;
  for (const Case& c : Cases()) {
    for (bool nobody : {false, true}) all.push_back({c, nobody});
  }
  return all;
}

void PrintTo(const Param& p, std::ostream* os) { *os << Label(p); }

class SharedFolder : public testing::TestWithParam<Param> {};

TEST_P(SharedFolder, EntryKeepsWhatThePlayerSetUp) {
  const Param& param = GetParam();
  const Case& c = param.c;
  if (param.as_nobody && ::geteuid() != 0) {
    GTEST_SKIP() << "needs root to play as nobody";
  }
  if (::geteuid() != 0 && c.make != nullptr &&
      std::string(c.label).find("AnotherUser") != std::string::npos) {
    GTEST_SKIP() << "needs root to make another user's link";
  }
  if (c.needs_acl_tools && !HaveAcls()) {
    GTEST_SKIP() << "no setfacl (scripts/setup.sh), or no ACLs in /tmp";
  }
  const Players players =
      param.as_nobody
          ? Players{files_test::kNobody, files_test::kNogroup, kDaemon}
          : Players{::getuid(), ::getgid(),
                    ::geteuid() == 0 ? files_test::kNobody : kDaemon};
  TempFolder folder;
  ASSERT_EQ(::chown(".", players.uid, players.gid), 0);
  c.make(players);
  if (HasFatalFailure() || IsSkipped()) return;

  // Everything in the folder before the game, to tell what it touched.
  // (Folders are left out: a replacement changes their times.)
  std::map<std::string, Entry> before;
  for (const auto& e : std::filesystem::recursive_directory_iterator(".")) {
    if (e.is_directory() && !e.is_symlink()) continue;
    before[e.path().string()] = Look(e.path().string());
  }
  const Bytes holder_bytes = files_test::ReadAsRoot(c.holder);
  const Entry holder_before = Look(c.holder);
  const auto attributes_before = Attributes(c.holder);

  const files_test::ChildResult child = files_test::RunInChild(
      [] { return files_test::PlayNameEntry("AUDIT", 45) ? "Y" : "N"; },
      players.uid, players.gid);
  ASSERT_TRUE(child.exited) << "killed by signal " << child.status;
  ASSERT_EQ(child.status, 0) << child.error;
  ASSERT_EQ(child.report, "Y");

  const Entry holder_after = Look(c.holder);
  if (c.lands) {
    EXPECT_EQ(LinesOf(c.holder), WithAudit());
    EXPECT_NE(holder_after.inode, holder_before.inode);  // a new file
  } else {
    EXPECT_EQ(files_test::ReadAsRoot(c.holder), holder_bytes);
    EXPECT_EQ(holder_after, holder_before);
  }
  // Owner, mode, the ACL and every attribute are as the player left them.
  EXPECT_EQ(holder_after.mode, holder_before.mode);
  EXPECT_EQ(holder_after.uid, holder_before.uid);
  EXPECT_EQ(Attributes(c.holder), attributes_before);
  // Every other name of the folder, links and hard links among them, is
  // untouched.
  for (const auto& [path, entry] : before) {
    if (std::filesystem::equivalent(path, c.holder)) continue;
    EXPECT_EQ(Look(path), entry) << path;
  }
  if (std::string(c.label) == "SecondHardLink") {
    EXPECT_EQ(holder_after.inode, Look("other/t.nhs").inode);
  }
  if (*c.told == 0) {
    EXPECT_EQ(child.error, "");
  } else {
    EXPECT_EQ(child.error, std::string("glinter: ") + c.told + "\n");
  }
  for (const auto& e : std::filesystem::recursive_directory_iterator(".")) {
    if (e.is_directory() && !e.is_symlink()) {
      EXPECT_TRUE(files_test::Temporaries(e.path().string()).empty());
    }
  }
  EXPECT_TRUE(files_test::Temporaries(".").empty());
}

INSTANTIATE_TEST_SUITE_P(Files, SharedFolder, testing::ValuesIn(AllParams()),
                         [](const auto& info) { return Label(info.param); });

}  // namespace
