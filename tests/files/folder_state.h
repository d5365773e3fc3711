// The states a game file can be found in for the folder-state tests: what
// is put under the name of a table or of the settings, and a look at a
// name that tells whether anything touched it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scores/score_record.h"

namespace files_test {

using Bytes = std::vector<uint8_t>;

enum class Kind { kGameTable, kSecondTable, kSettings };
// The file's name in the game's folder.
const char* NameOf(Kind kind);

enum class State {
  kMissing,
  kEmpty,
  kShort,
  kLong,
  kAllFF,
  kMode0200,
  kMode0400,
  kMode0000,
  kOtherUsers0644,
  kDirectory,
  kFifo,
  kLinkToTable,
  kDanglingLink,
  kReadOnlyFolder,
  kFullDisk,
};

// A table's bytes on disk.
Bytes Image(const PlayerScores& t);
// What `state` puts under the name of `kind` (a table that keeps its own
// first line, or settings 3 2 1, cut, stretched or spoilt).
Bytes ContentFor(Kind kind, State state);
// What the game makes of settings `content`: the three values it keeps.
Bytes SettingsAsRead(const Bytes& content, bool readable);

// What is under a name: enough to tell that nothing touched it.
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
Entry Look(const std::string& path);
// The bytes of `path`, whatever its mode (the mode is put back).
Bytes ReadAsRoot(const std::string& path);

// Makes `state` under the name of `kind` in the current folder (the test
// folder). The fixture belongs to `owner` except where the case wants
// another user's (`other`) file. Returns the path that holds the contents
// (the link's target for a link).
std::string MakeState(Kind kind, State state, uid_t owner, gid_t group,
                      uid_t other);

}  // namespace files_test
