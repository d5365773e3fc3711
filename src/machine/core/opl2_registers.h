// The OPL2 (YM3812) as an AdLib-compatible card shows it on the ISA bus:
// its two ports and its register map. The card, the game's sound code and
// the tests all address the chip through these names, so that a write reads
// as `kOplFrequencyLow + voice`, not as a bare number.
//
// Writing a register takes two port writes: the register number to the
// index port, then the value to the data port. Reading the index port gives
// the status byte.
#pragma once

#include <cstdint>

namespace pc {

// ---- Ports ------------------------------------------------------------------

constexpr uint16_t kOplIndexPort =
    0x388;  // write: register number; read: status
constexpr uint16_t kOplDataPort =
    0x389;  // write: value of the selected register

// ---- Status byte (read at the index port) -----------------------------------

constexpr uint8_t kOplStatusIrq = 0x80;     // an unmasked timer has overflowed
constexpr uint8_t kOplStatusTimer1 = 0x40;  // timer 1 has overflowed
constexpr uint8_t kOplStatusTimer2 = 0x20;  // timer 2 has overflowed
constexpr uint8_t kOplStatusFlags = 0xE0;   // the three bits above
// The low five bits are unused; an OPL2 drives them to 0, many boards to
// 0x06. Software masks them off with kOplStatusFlags.
constexpr uint8_t kOplStatusUnusedBits = 0x06;

// ---- Timers -----------------------------------------------------------------

// Timer presets: each counts up from its preset and overflows past 255.
constexpr uint8_t kOplTimer1Preset = 0x02;  // steps of 80 us
constexpr uint8_t kOplTimer2Preset = 0x03;  // steps of 320 us

// Timer control. With kOplTimerIrqReset set, the write only clears the
// status flags and every other bit is ignored.
constexpr uint8_t kOplTimerControl = 0x04;
constexpr uint8_t kOplTimerIrqReset = 0x80;
constexpr uint8_t kOplTimer1Mask = 0x40;   // timer 1 sets no flag
constexpr uint8_t kOplTimer2Mask = 0x20;   // timer 2 sets no flag
constexpr uint8_t kOplTimer2Start = 0x02;  // timer 2 runs while set
constexpr uint8_t kOplTimer1Start = 0x01;  // timer 1 runs while set

// ---- Operator registers -----------------------------------------------------

// One register a group per operator: add the operator's offset. Voice 0's
// modulator is at offset 0 and its carrier at offset 3.
constexpr uint8_t kOplTremoloVibratoSustainKsrMultiple = 0x20;
constexpr uint8_t kOplKeyScaleLevel = 0x40;  // key scaling and attenuation
constexpr uint8_t kOplAttackDecay = 0x60;
constexpr uint8_t kOplSustainRelease = 0x80;
constexpr uint8_t kOplWaveSelect = 0xE0;

constexpr uint8_t kOplVoice0Modulator = 0x00;
constexpr uint8_t kOplVoice0Carrier = 0x03;

// ---- Voice registers --------------------------------------------------------

// One register a group per voice: add the voice, 0..8.
constexpr int kOplVoices = 9;
constexpr uint8_t kOplFrequencyLow = 0xA0;  // F-number bits 0..7
// Bit 5 key on, bits 2..4 the block (octave), bits 0..1 F-number bits 8..9.
constexpr uint8_t kOplKeyOnBlockFrequencyHigh = 0xB0;
constexpr uint8_t kOplKeyOn = 0x20;
constexpr uint8_t kOplFeedbackConnection = 0xC0;

// True for the registers that hold a voice's key-on bit.
constexpr bool IsOplKeyOnRegister(uint8_t reg) {
  return reg >= kOplKeyOnBlockFrequencyHigh &&
         reg < kOplKeyOnBlockFrequencyHigh + kOplVoices;
}

}  // namespace pc
