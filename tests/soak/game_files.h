// The game files of a soak session: laid out in a chosen state before it,
// and checked after it against how they were (kind, owner, mode kept; the
// bytes as they were, or whole and legal).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "random_session.h"

namespace soak {

constexpr const char* kSettings = "GLINT2_1.CFG";
inline const char* const kGameFiles[] = {"GLINTER.NHS", "GLINTER.PHS",
                                         kSettings};

// A game file as the session found it.
struct Before {
  State state = State::kMissing;
  struct stat info {};
  std::vector<uint8_t> bytes;         // a regular file's, or a link target's
  std::string link;                   // a link's text
  bool readable_and_writable = true;  // for the session's user
  std::string attributes;             // a regular file's, ACL among them
  std::string hard_link;              // a second name of the file
};

// Lays out `name` in `folder` as `state`, owned by `user`; link targets go
// to the folder `targets`.
Before LayOut(const std::string& folder, const std::string& targets,
              const std::string& name, State state, uid_t user,
              std::mt19937& rng);

// Checks `name` after a session against how it was before (gtest
// expectations).
void CheckFile(const std::string& folder, const std::string& name,
               const Before& b, uid_t user, bool read_only_folder);

// Names in `folder` other than `expected`: what a write left behind.
std::vector<std::string> LeftOver(const std::string& folder,
                                  const std::set<std::string>& expected);

std::vector<uint8_t> ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace soak
