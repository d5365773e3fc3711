/*
 * Puts one of the game's data files into a chosen state, then judges whether whatever ran in
 * between left it untouched or whole. LayOut creates the file and returns a Before with its bytes,
 * lstat data, link paths and attributes; CheckFile needs that same Before, with the same folder,
 * name and user. The generators and the IsWhole checks share one idea of the formats, a table of
 * six 19-byte entries and a settings file of three bytes, so they must change together. Random
 * choices come from the caller's generator, and LeftOver looks for stray files beside the expected
 * ones.
 */
#include "game_files.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/other_user.h"

namespace soak {

namespace {

namespace fs = std::filesystem;
using testing_support::kNobody;
using testing_support::kNogroup;

// The length runs from 0 to `max` inclusive, so an empty file is possible.
std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t max) {
  std::vector<uint8_t> bytes(rng() % (max + 1));
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

// A legal table the game could have written, to start from.
std::vector<uint8_t> LegalTable(std::mt19937& rng) {
  // 114 is 6 entries of 19 bytes: 17 for the name and its NUL, then the score in two bytes, low
  // byte first.
  std::vector<uint8_t> t(114, 0);
  int score = 60000;
  for (size_t e = 0; e < 6; ++e) {
    // At most 16 letters, so the last name byte stays 0 from the fill and the name always ends.
    const size_t length = rng() % 17;
    for (size_t i = 0; i < length; ++i) {
      t[e * 19 + i] = static_cast<uint8_t>('A' + rng() % 26);
    }
    // Scores never rise from one entry to the next, which keeps the table sorted, and they fit 16
    // bits: 50000 is stored as 80, 195.
    score -= static_cast<int>(rng() % 9000);
    if (score < 0) score = 0;
    t[e * 19 + 17] = static_cast<uint8_t>(score);
    t[e * 19 + 18] = static_cast<uint8_t>(score >> 8);
  }
  return t;
}

// Each failing return uses the comma operator: it sets `why` first and then yields false.
bool TableIsWhole(const std::vector<uint8_t>& t, std::string& why) {
  if (t.size() != 114) return why = "size " + std::to_string(t.size()), false;
  // One above the largest 16-bit score, so the first entry always passes; equal neighbours pass
  // too.
  int previous = 65536;
  for (size_t e = 0; e < 6; ++e) {
    bool nul = false;
    for (size_t i = 0; i < 17; ++i) nul = nul || t[e * 19 + i] == 0;
    if (!nul)
      return why = "entry " + std::to_string(e + 1) + " has no NUL", false;
    const int score = t[e * 19 + 17] | (t[e * 19 + 18] << 8);
    if (score > previous) return why = "not sorted", false;
    previous = score;
  }
  return true;
}

// The bytes are pace, players, sound, an order that differs from the options screen's rows: 9, 2,
// 1 is pace 9, two players, sound 1.
bool SettingsAreWhole(const std::vector<uint8_t>& c, std::string& why) {
  if (c.size() != 3) return why = "size " + std::to_string(c.size()), false;
  if ((c[0] == 3 || c[0] == 6 || c[0] == 9) && (c[1] == 1 || c[1] == 2) &&
      (c[2] >= 1 && c[2] <= 3)) {
    return true;
  }
  return why = "illegal settings", false;
}

// Any name other than kSettings is judged as a score table.
bool IsWhole(const std::string& name, const std::vector<uint8_t>& bytes,
             std::string& why) {
  return name == kSettings ? SettingsAreWhole(bytes, why)
                           : TableIsWhole(bytes, why);
}

std::vector<uint8_t> LegalFile(const std::string& name, std::mt19937& rng) {
  if (name == kSettings) {
    // Gives 3, 6 or 9. A braced list is evaluated left to right, so the same seed gives the same
    // file.
    return {static_cast<uint8_t>(3 * (1 + rng() % 3)),
            static_cast<uint8_t>(1 + rng() % 2),
            static_cast<uint8_t>(1 + rng() % 3)};
  }
  return LegalTable(rng);
}

// Every extended attribute of `path` (its ACL among them), names and
// values, as one text to compare.
std::string Attributes(const std::string& path) {
  char names[4096];
  // The l-calls read a link itself and not its target. On failure n is -1, the loop is skipped and
  // the result is empty.
  const ssize_t n = llistxattr(path.c_str(), names, sizeof names);
  std::string all;
  for (ssize_t at = 0; at < n;) {
    const std::string name(names + at);
    char value[4096];
    const ssize_t v =
        lgetxattr(path.c_str(), name.c_str(), value, sizeof value);
    // The value may hold NUL bytes, so it is built with its length; one that cannot be read is
    // noted as "?".
    all += name + "=" + (v < 0 ? "?" : std::string(value, size_t(v))) + ";";
    // The names lie one after another, each ended by a NUL, which the extra 1 steps over.
    at += static_cast<ssize_t>(name.size()) + 1;
  }
  return all;
}

}  // namespace

// A file that cannot be opened gives an empty vector, just like an empty file.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Before LayOut(const std::string& folder, const std::string& targets,
              const std::string& name, State state, uid_t user,
              std::mt19937& rng) {
  Before b;
  b.state = state;
  const std::string path = folder + "/" + name;
  // Writes before changing mode and owner, since a mode such as 0000 could bar the writing. A
  // refused chown is tolerated: the lstat at the end records the owner the file really has.
  auto regular = [&](mode_t mode, uid_t owner) {
    b.bytes = state == State::kRandomBytes ? RandomBytes(rng, 130)
                                           : LegalFile(name, rng);
    WriteAll(path, b.bytes);
    chmod(path.c_str(), mode);
    if (chown(path.c_str(), owner, owner == 0 ? 0 : kNogroup) != 0) {
    }
  };
  switch (state) {
    case State::kMissing:
      break;
    case State::kRandomBytes:
    case State::kLegal:
      regular(0644, user);
      break;
    case State::kMode0000:
      regular(0000, user);
      break;
    case State::kMode0200:
      regular(0200, user);
      break;
    case State::kMode0400:
      regular(0400, user);
      break;
    case State::kOtherOwner:
      regular(0644, user == 0 ? kNobody : 0);
      break;
    case State::kDirectory:
      mkdir(path.c_str(), 0755);
      break;
    case State::kFifo:
      mkfifo(path.c_str(), 0644);
      break;
    // The user owns the target too, so it may be rewritten through the link; `bytes` holds the
    // target's contents.
    case State::kLinkToFile: {
      b.link = targets + "/" + name + ".target";
      b.bytes = LegalFile(name, rng);
      WriteAll(b.link, b.bytes);
      if (chown(b.link.c_str(), user, user == 0 ? 0 : kNogroup) != 0) {
      }
      if (symlink(b.link.c_str(), path.c_str()) != 0) {
      }
      break;
    }
    case State::kDanglingLink:
      b.link = targets + "/" + name + ".nowhere";
      if (symlink(b.link.c_str(), path.c_str()) != 0) {
      }
      break;
    case State::kAclAndAttributes: {
      regular(0640, user);
      // Another user may write it (an ACL entry); the mode shows the mask.
      const std::string other = std::to_string(user == 0 ? kNobody : 1);
      if (std::system(
              ("setfacl -m u:" + other + ":rw- " + path + " >/dev/null 2>&1")
                  .c_str()) != 0) {
      }
      // A file replaced by a fresh one would lose this attribute, which CheckFile would notice.
      if (setxattr(path.c_str(), "user.origin", "soak", 4, 0) != 0) {
      }
      break;
    }
    case State::kHardLink:
      regular(0644, user);
      b.hard_link = targets + "/" + name + ".hard";
      if (link(path.c_str(), b.hard_link.c_str()) != 0) {
      }
      break;
  }
  // Taken after all changes, and with lstat, so that a link is recorded as a link.
  lstat(path.c_str(), &b.info);
  if (S_ISREG(b.info.st_mode) && user != 0) {
    // Owner bits if the user owns the file, else the bits for others; the group is not consulted.
    // Mode 0644 gives the owner 6, which passes, and another user 4, which does not; root is left
    // out because mode bits do not bind it.
    const mode_t bits =
        b.info.st_uid == user ? (b.info.st_mode >> 6) & 7 : b.info.st_mode & 7;
    b.readable_and_writable = (bits & 6) == 6;
  }
  // A new file would part the two names: it is never rewritten.
  if (state == State::kHardLink) b.readable_and_writable = false;
  if (S_ISREG(b.info.st_mode)) b.attributes = Attributes(path);
  return b;
}

void CheckFile(const std::string& folder, const std::string& name,
               const Before& b, uid_t user, bool read_only_folder) {
  SCOPED_TRACE(name + " was " + StateName(b.state));
  const std::string path = folder + "/" + name;
  struct stat now {};
  const bool exists = lstat(path.c_str(), &now) == 0;
  std::string why;
  // A missing file may stay missing; if one was created, it must be a whole regular file of the
  // user's, in a folder that allowed it.
  if (b.state == State::kMissing) {
    if (!exists) return;
    EXPECT_FALSE(read_only_folder) << "created in a read-only folder";
    ASSERT_TRUE(S_ISREG(now.st_mode));
    EXPECT_EQ(now.st_uid, user);
    EXPECT_TRUE(IsWhole(name, ReadAll(path), why)) << why;
    return;
  }
  ASSERT_TRUE(exists) << "the file is gone";
  EXPECT_EQ(now.st_mode & S_IFMT, b.info.st_mode & S_IFMT)
      << "its kind changed";
  EXPECT_EQ(now.st_uid, b.info.st_uid) << "its owner changed";
  EXPECT_EQ(now.st_mode & 07777, b.info.st_mode & 07777) << "its mode changed";
  if (S_ISLNK(b.info.st_mode)) {
    std::error_code error;
    EXPECT_EQ(fs::read_symlink(path, error).string(), b.link);
    if (b.state == State::kDanglingLink) {
      // symlink_status does not follow links, so anything at all created under the target's name
      // counts.
      EXPECT_FALSE(fs::exists(fs::symlink_status(b.link)))
          << "a file was made through a dangling link";
    } else {
      const std::vector<uint8_t> bytes = ReadAll(b.link);
      // Either the old bytes or a complete new file will do; a mixture or a cut-off file matches
      // neither.
      EXPECT_TRUE(bytes == b.bytes || IsWhole(name, bytes, why))
          << "the link's target is torn: " << why;
    }
    return;
  }
  // Directories and FIFOs stop here: their contents are not compared, and opening a FIFO to read
  // would block until a writer came.
  if (!S_ISREG(b.info.st_mode)) return;
  EXPECT_EQ(Attributes(path), b.attributes) << "its ACL or attributes changed";
  if (!b.hard_link.empty()) {
    struct stat other {};
    EXPECT_EQ(lstat(b.hard_link.c_str(), &other), 0);
    // Replacing the file by a rename would give this name a new inode while the other name kept
    // the old one.
    EXPECT_EQ(other.st_ino, now.st_ino) << "the hard link was parted";
  }
  const std::vector<uint8_t> bytes = ReadAll(path);
  if (!b.readable_and_writable || read_only_folder) {
    EXPECT_TRUE(bytes == b.bytes) << "a file the user may not rewrite changed";
  } else {
    EXPECT_TRUE(bytes == b.bytes || IsWhole(name, bytes, why))
        << "torn: " << why;
  }
}

// Looks at the folder's own entries without descending; a folder that cannot be opened yields an
// empty list.
std::vector<std::string> LeftOver(const std::string& folder,
                                  const std::set<std::string>& expected) {
  std::vector<std::string> extra;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!expected.count(name)) extra.push_back(name);
  }
  return extra;
}

}  // namespace soak
