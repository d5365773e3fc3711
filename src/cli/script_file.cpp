/*
 * Loads a replay script in two layers: ReadReplayScriptFile fetches the bytes under a size bound
 * and parses them, and LoadReplayScriptFile adds the quoted path to whatever reason the first one
 * gives.
 */
#include "cli/script_file.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "machine/host_files/bounded_read.h"
#include "machine/host_files/quoted_name.h"

namespace cli {

bool LoadReplayScriptFile(const std::string& path, pc::ReplayScript& script,
                          std::string& error) {
  if (ReadReplayScriptFile(path, script, error)) return true;
  // Here error still holds the bare reason, and the path goes in front of it.
  error = pc::QuotedName(path) + ": " + error;
  return false;
}

bool ReadReplayScriptFile(const std::string& path, pc::ReplayScript& script,
                          std::string& error) {
  std::vector<uint8_t> bytes;
  const pc::HostReadResult read =
      pc::ReadHostFile(path, kMaxScriptBytes, bytes);
  switch (read.status) {
    case pc::HostRead::kOk:
      break;
    case pc::HostRead::kNotRegular:
      error = "not a regular file";
      return false;
    case pc::HostRead::kFailed:
      error = (read.error != 0 ? std::strerror(read.error)
                               : "it changed while it was read");
      return false;
    default:
      error = std::strerror(read.error);
      return false;
  }
  // A read can succeed and still have stopped at the bound, 16 * 1048576 = 16777216 bytes.
  // Refusing here keeps a cut-off script from the parser.
  if (read.longer) {
    error = "larger than " + std::to_string(kMaxScriptBytes) + " bytes";
    return false;
  }
  const std::string text(bytes.begin(), bytes.end());
  std::string parse_error;
  if (!pc::ParseReplayScript(text, script, parse_error)) {
    error = parse_error;
    return false;
  }
  return true;
}

}  // namespace cli
