#include "machine/core/opl2/opl2_synth.h"

// AdPlug builds the Nuked core as C; its header does not say so.
extern "C" {
#include <adplug/nukedopl.h>
}

namespace pc {

OplSynth::OplSynth(int out_rate)
    : chip_(std::make_unique<_opl3_chip>()), resampler_(kChipRate, out_rate) {
  // Run at the chip's own rate, so the core never resamples by itself.
  OPL3_Reset(chip_.get(), kChipRate);
}

OplSynth::~OplSynth() = default;

void OplSynth::Write(uint8_t reg, uint8_t value, int64_t at) {
  RunChipTo(resampler_.FirstInputAtOrAfter(at));
  OPL3_WriteReg(chip_.get(), reg, value);
  silent_ = false;
}

void OplSynth::RunFor(int64_t until) {
  if (until <= 0) return;
  RunChipTo(resampler_.InputNeededFor(until - 1));
}

// True when no voice can sound before the next register write: every
// operator has its key off and its envelope at full attenuation, where it
// stays until a key-on (which only a write can bring).
bool OplSynth::Silent() const {
  for (const auto& slot : chip_->slot) {
    if (slot.key != 0 || slot.eg_rout < 0x1FF) return false;
  }
  return true;
}

void OplSynth::RunChipTo(int64_t chip_samples) {
  // Check for silence now and then rather than at every sample.
  constexpr int kSilenceCheck = 64;
  while (resampler_.count() < chip_samples) {
    if (silent_) {
      // The core stands still until the next write; its output is zero.
      resampler_.PushZeros(chip_samples - resampler_.count());
      return;
    }
    Bit16s frame[2];
    OPL3_Generate(chip_.get(), frame);
    ++core_samples_;
    // In OPL2 mode both sides carry the same voices: mono is their mean.
    resampler_.Push(0.5f * (static_cast<float>(frame[0]) + frame[1]));
    if (resampler_.count() % kSilenceCheck == 0) silent_ = Silent();
  }
}

}  // namespace pc
