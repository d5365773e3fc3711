// The OPL2's sound: the Nuked OPL3 core of Debian's AdPlug library, kept
// in its OPL2 mode, run at the chip's own rate (the 14.31818 MHz / 4
// crystal divided by 72: 49,716 Hz) and resampled to the output rate.
#pragma once

#include <cstdint>
#include <memory>

#include "machine/core/audio/sinc_resampler.h"

struct _opl3_chip;

namespace pc {

class OplSynth {
 public:
  static constexpr int kChipRate = 49716;

  explicit OplSynth(int out_rate);
  ~OplSynth();
  OplSynth(const OplSynth&) = delete;
  OplSynth& operator=(const OplSynth&) = delete;

  // Writes register `reg` (0x00..0xFF, the OPL2's register set; the OPL3
  // bank is never touched) so that it takes effect at output sample `at`:
  // the chip runs up to that moment first.
  void Write(uint8_t reg, uint8_t value, int64_t at);

  // Runs the chip far enough that every output sample before `until` can
  // be read.
  void RunFor(int64_t until);

  // The card's output at output sample `n`, full scale 1.0.
  double Output(int64_t n) const { return resampler_.Output(n) * kGain; }

  // True when the core has stopped (every operator keyed off and at full
  // attenuation) and Output is exactly zero from output sample `n` on,
  // until the next Write.
  bool SilentFrom(int64_t n) const {
    return silent_ && resampler_.SilentFrom(n);
  }

  // Samples the core has computed at its own rate (for measurements: the
  // core costs nothing while it stands still).
  int64_t core_samples() const { return core_samples_; }

 private:
  // Lifts the core's output to the speaker's loudness: a colour's note
  // has the same RMS level (-12 dBFS over the quarter second it sounds)
  // as the speaker's square wave of that colour, so switching between
  // the two voices does not change how loud the game is.
  static constexpr double kGain = 4.65 / 32768.0;

  void RunChipTo(int64_t chip_samples);
  bool Silent() const;

  std::unique_ptr<_opl3_chip> chip_;
  SincResampler resampler_;
  // The core stands still: every operator is keyed off and at full
  // attenuation, so no voice can sound before the next write. This is the
  // release's natural end: with the game's instrument the core's output
  // is still non-zero until a few milliseconds before it (a struck note
  // rings about 6.6 s after its key-off).
  bool silent_ = true;
  int64_t core_samples_ = 0;
};

}  // namespace pc
