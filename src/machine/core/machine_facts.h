// The fixed facts of the PC that Glinter was written for. Every constant of
// the emulated machine lives here and nowhere else.
#pragma once

#include <cstdint>

// The OPL2 card's ports and registers have a header of their own.
#include "machine/core/opl2_registers.h"

namespace pc {

// Programmable interval timer input clock. The BIOS tick is one full count
// of timer channel 0 (65,536 input periods), so 18.2065 ticks a second.
constexpr int64_t kPitHz = 1193182;
constexpr int64_t kPitPeriodsPerTick = 65536;

// The BIOS time-of-day count runs from 0 at midnight to 0x1800AF and then
// returns to 0: 0x1800B0 ticks make the BIOS day.
constexpr int32_t kTicksPerDay = 0x1800B0;

constexpr int64_t kNsPerSecond = 1000000000;

// Mode 13h: 320x200, one byte a pixel, 256-entry DAC of 6-bit components.
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kFrameBytes = kScreenWidth * kScreenHeight;
// The two video modes the game sets: 80x25 colour text, and 320x200 with
// 256 colours (one byte per pixel, a linear frame at A000:0000).
constexpr int kModeText = 0x03;
constexpr int kModeVga = 0x13;
constexpr int kDacEntries = 256;
constexpr int kDacBytes = kDacEntries * 3;

// Text mode 3: 80x25 cells, 16 colours; a mode set clears to light grey
// (attribute 0x07) on black.
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr uint8_t kTextDefaultAttribute = 0x07;

// Mouse driver default ranges in mode 13h: X counts twice the pixel column.
constexpr int kMouseMaxX = 639;
constexpr int kMouseMaxY = 199;
constexpr int kMouseXStep = 2;

// The BIOS type-ahead buffer holds 15 keystrokes; the 16th is dropped.
constexpr int kKeyboardBufferSize = 15;

// The speaker stays as it was for tones the PIT cannot reasonably divide
// down to (the BIOS convention the game relies on).
constexpr int kSpeakerMinimumHz = 19;

// Host audio.
constexpr int kAudioRate = 48000;
constexpr int kAudioMaxBufferFrames = 512;

// VGA DAC values are 6 bits; spread them over 8 bits the way VGA-to-RGB
// converters do, so that 63 becomes 255 and 0 stays 0.
constexpr uint8_t DacTo8Bit(uint8_t v) {
  return static_cast<uint8_t>(((v & 63) << 2) | ((v & 63) >> 4));
}

// PIT divisor and the frequency it really produces.
constexpr int SpeakerDivisor(int hz) { return static_cast<int>(kPitHz / hz); }

}  // namespace pc
