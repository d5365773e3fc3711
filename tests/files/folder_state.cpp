/*
 * Builds the file a case calls for and records what lies under a name. MakeState writes the bytes
 * that ContentFor derives from a fixture, and entries taken by Look before and after a run can be
 * compared to show a change. Names are relative, so the test's folder must be the current one.
 */
#include "folder_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/settings.h"
#include "scores/score_file.h"

namespace files_test {

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::kGameTable:
      return kGameTableName;
    case Kind::kSecondTable:
      return kSecondTableName;
    case Kind::kSettings:
      return kSettingsFileName;
  }
  return "";
}

namespace {

PlayerScores KeepTable() {
  PlayerScores t;
  const char* names[6] = {"KEEP ME", "B", "C", "D", "E", "F"};
  // A score of 45 ranks between 60000 and 40, so KEEP ME stays first. 60000 is also above 32767
  // and would turn negative if read as signed 16 bits.
  const uint16_t scores[6] = {60000, 40, 30, 20, 10, 0};
  for (size_t i = 0; i < 6; ++i) {
    std::copy(names[i], names[i] + std::char_traits<char>::length(names[i]),
              t.entry[i].UserName);
    t.entry[i].UserScore = scores[i];
  }
  return t;
}

Bytes FixtureBytes(Kind kind) {
  return kind == Kind::kSettings ? Bytes{3, 2, 1} : Image(KeepTable());
}

}  // namespace

Bytes Image(const PlayerScores& t) {
  const RecordBytes r = EncodeRecord(t);
  return {r.begin(), r.end()};
}

Bytes ContentFor(Kind kind, State state) {
  Bytes b = FixtureBytes(kind);
  switch (state) {
    case State::kEmpty:
      return {};
    case State::kShort:
      // Settings keep just the 3 of 3 2 1; a table keeps 50 of its 114 bytes.
      b.resize(kind == Kind::kSettings ? 1 : 50);
      return b;
    case State::kLong:
      // The junk comes after an intact fixture: 103 bytes for settings, 214 for a table.
      b.insert(b.end(), 100, 'J');
      return b;
    case State::kAllFF:
      return Bytes(b.size(), 0xFF);
    // States that differ in mode, owner or kind of file get the plain fixture, even kMissing, for
    // which MakeState writes nothing.
    default:
      return b;
  }
}

// What the game makes of `content`: the settings' three values, or the
// table as the game decodes it.
Bytes SettingsAsRead(const Bytes& content, bool readable) {
  const Bytes defaults = {6, 1, 1};
  if (!readable) return defaults;
  // Each byte is judged by itself, so a bad or absent one keeps its default: a lone 3 gives 3 1 1,
  // and all 0xFF gives 6 1 1.
  Bytes read = defaults;
  if (content.size() > 0 &&
      (content[0] == 3 || content[0] == 6 || content[0] == 9))
    read[0] = content[0];
  if (content.size() > 1 && (content[1] == 1 || content[1] == 2))
    read[1] = content[1];
  if (content.size() > 2 && content[2] >= 1 && content[2] <= 3)
    read[2] = content[2];
  return read;
}

Entry Look(const std::string& path) {
  Entry e;
  struct stat info {};
  // lstat describes a link itself, not its target, so a dangling link still counts as existing. A
  // missing name gives the default Entry.
  if (::lstat(path.c_str(), &info) != 0) return e;
  e = {true,
       info.st_mode,
       info.st_uid,
       info.st_ino,
       info.st_size,
       info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec,
       ""};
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

std::string MakeState(Kind kind, State state, uid_t owner, gid_t group,
                      uid_t other) {
  const std::string name = NameOf(kind);
  const Bytes content = ContentFor(kind, state);
  auto write = [&](const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!content.empty()) std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    ::chmod(path.c_str(), 0644);
    // A failed chown matters only when the file was meant for a user other than this one.
    if (::chown(path.c_str(), owner, group) != 0 && owner != ::getuid()) {
      ADD_FAILURE() << "chown failed";
    }
  };
  switch (state) {
    case State::kMissing:
      return name;
    case State::kDirectory:
      ::mkdir(name.c_str(), 0777);
      return name;
    case State::kFifo:
      ::mkfifo(name.c_str(), 0666);
      return name;
    case State::kDanglingLink:
      ::symlink("elsewhere/NOTHING", name.c_str());
      ::lchown(name.c_str(), owner, group);
      return "elsewhere/NOTHING";
    case State::kLinkToTable: {
      ::mkdir("real", 0777);
      ::chown("real", owner, group);
      // The folder real was given to owner as well, since replacing the target makes a temporary
      // file beside it.
      write("real/kept");
      ::symlink("real/kept", name.c_str());
      ::lchown(name.c_str(), owner, group);
      return "real/kept";
    }
    // kReadOnlyFolder and kFullDisk get an ordinary file here; the test itself sets the folder's
    // mode and asks for the full disk.
    default:
      break;
  }
  write(name);
  // Modes come after the write, which opens the file for writing and sets 0644.
  if (state == State::kMode0200) ::chmod(name.c_str(), 0200);
  if (state == State::kMode0400) ::chmod(name.c_str(), 0400);
  if (state == State::kMode0000) ::chmod(name.c_str(), 0000);
  if (state == State::kOtherUsers0644) ::chown(name.c_str(), other, group);
  return name;
}

}  // namespace files_test
