// The monkey of the soak: a random session is a random replay script
// (clicks on the game's own buttons, keys, a close now and then), random
// states of the three game files, the user who plays and, now and then, a
// kill at a step of a file write.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace soak {

// What a game file is before a session.
enum class State {
  kMissing,
  kRandomBytes,
  kLegal,
  kMode0000,
  kMode0200,
  kMode0400,
  kOtherOwner,
  kDirectory,
  kFifo,
  kLinkToFile,
  kDanglingLink,
  kAclAndAttributes,  // a legal file with an ACL entry and an attribute
  kHardLink,          // a legal file with a second name beside the targets
};
const char* StateName(State state);

struct Session {
  bool as_nobody = false;
  bool read_only_folder = false;
  std::string kill_at;  // a kill point of the preloaded library; empty: none
  std::map<std::string, State> states;  // by game file name
};

// A session; `root` says the suite runs as root (only root can play as
// another user or give a file away).
Session RandomSession(std::mt19937& rng, bool root);
// One line that says what the session is, for a failure's message.
std::string Describe(const Session& s);

// A full replay script; `closes` says whether it ends by closing the
// window rather than by its end.
std::string RandomScript(std::mt19937& rng, bool& closes);

// The seed from GLINTER_SOAK_SEED: a number, "random", or unset (a fixed
// seed, so that the suite gives the same verdict every run).
uint32_t SoakSeed();

}  // namespace soak
