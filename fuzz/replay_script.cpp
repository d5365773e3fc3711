// Fuzzes the replay script reader: any text is either refused with a line
// number or gives events in time order.
#include "machine/replay/replay_script.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc::ReplayScript script;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!pc::ParseReplayScript(text, script, error)) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  int64_t last = 0;
  for (const auto& event : script.events) {
    if (event.t_ns < last) std::abort();
    last = event.t_ns;
  }
  if (script.end_ns < last) std::abort();
  return 0;
}
