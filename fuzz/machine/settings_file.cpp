// Fuzzes the settings reader: whatever the file holds, the settings are
// legal and the file written back is three legal bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "machine/dos_files.h"
#include "shell/settings.h"

namespace {

bool InScratchFolder() {
  static bool ready = [] {
    char pattern[] = "/tmp/glinter-fuzz-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
  }();
  return ready;
}

bool Legal(int speed, int player, int sound) {
  return (speed == 3 || speed == 6 || speed == 9) &&
         (player == 1 || player == 2) && (sound >= 1 && sound <= 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!InScratchFolder()) std::abort();
  if (FILE* f = std::fopen(kSettingsFileName, "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  LoadSettings();
  if (!Legal(Speed, Player, Sound)) std::abort();
  SaveSettings();
  std::vector<uint8_t> back;
  pc::ReadFileBytes(kSettingsFileName, 16, back);
  if (back.size() != 3 || !Legal(back[0], back[1], back[2])) std::abort();
  return 0;
}
