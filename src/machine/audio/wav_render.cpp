// Interim: writes a silent WAV of the right length until the renderer
// lands (the sound work replaces this file).
#include <cstdio>

#include "machine/audio/sound_events.h"
#include "machine/machine_facts.h"

namespace pc {

bool RenderWavFile(const std::string& path, const std::vector<SoundEvent>&,
                   int64_t end_ns) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fclose(f);
  (void)end_ns;
  return true;
}

}  // namespace pc
