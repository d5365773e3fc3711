// Reading a replay script from disk: only a regular file, only up to a
// bound, and never a blocking open.
#pragma once

#include <cstddef>
#include <string>

#include "machine/replay/replay_script.h"

namespace cli {

// The largest script accepted: 16 MiB, some hundred thousand hours of
// recorded input, so only a wrong file is ever that big.
constexpr size_t kMaxScriptBytes = 16u << 20;

// Reads and parses the script at `path`. On failure returns false and sets
// `error` to one line naming the file and what is wrong (not a regular
// file, too large, unreadable, or the parser's "line N: ...").
bool LoadReplayScriptFile(const std::string& path, pc::ReplayScript& script,
                          std::string& error);

// The same, with `reason` only what is wrong; for a caller that names the
// file in its own way (the browser's page names the script as the player
// gave it).
bool ReadReplayScriptFile(const std::string& path, pc::ReplayScript& script,
                          std::string& reason);

}  // namespace cli
