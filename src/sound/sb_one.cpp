// SB-ONE: one short note on channel 1, always at the fixed ports.
#include <cstdint>

#include "machine/core/opl2_registers.h"
#include "machine/core/ports.h"
#include "sound/opl_voice.h"
#include "sound/opl_write.h"

void SBOne(int note) {
  using namespace pc;
  OplWriteAndWait(kOplIndexPort, kOplFrequencyLow + kChannelOneVoice);
  OplWriteAndWait(kOplDataPort, static_cast<uint8_t>(note & 0xFF));
  OplWriteAndWait(kOplIndexPort,
                  kOplKeyOnBlockFrequencyHigh + kChannelOneVoice);
  OplWriteAndWait(kOplDataPort, kOplKeyOn | kBlock4FrequencyHigh1);
  OplWriteAndWait(kOplIndexPort,
                  kOplKeyOnBlockFrequencyHigh + kChannelOneVoice);
  // Key off with the same frequency: the note rings out through its
  // release after the call returns.
  PortWrite(kOplDataPort, kBlock4FrequencyHigh1);
}
