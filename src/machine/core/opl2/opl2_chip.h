// The register side of the OPL2 (YM3812) behind its two ports (named in
// machine/opl2_registers.h): the index latch, the register file, the two
// timers and the status register. Synthesis is elsewhere (opl2_synth.h);
// this part answers the game's timer test for real.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

class Opl2Chip {
 public:
  // Timer 1 counts in steps of 80 us and timer 2 in steps of 320 us, from
  // their presets up to the overflow past 255.
  static constexpr int64_t kTimer1StepNs = 80000;
  static constexpr int64_t kTimer2StepNs = 320000;

  Opl2Chip();

  // Index port write: selects the register of the next data write.
  void WriteIndex(uint8_t index);

  // Data port write at machine time `now_ns`. Returns the register that
  // was written (for the synthesiser and the trace).
  uint8_t WriteData(uint8_t value, int64_t now_ns);

  // Index port read: the status byte (IRQ, timer 1 and timer 2 flags, and
  // the unused low bits as many boards give them).
  uint8_t ReadStatus(int64_t now_ns);

  // The next machine time after `now_ns` at which the status can change,
  // or -1 when no unmasked timer runs with its flag still clear.
  int64_t NextStatusChangeNs(int64_t now_ns);

  uint8_t Register(uint8_t index) const { return registers_[index]; }

 private:
  struct Timer {
    int64_t step_ns;
    bool running = false;
    bool masked = false;
    bool flag = false;
    int64_t start_ns = 0;
    int64_t settled_ns = 0;
    uint8_t preset = 0;
    int64_t PeriodNs() const { return (256 - preset) * step_ns; }
  };

  void Settle(Timer& timer, int64_t now_ns);
  void WriteTimerControl(uint8_t value, int64_t now_ns);

  std::array<uint8_t, 256> registers_{};
  uint8_t index_ = 0;
  Timer timer1_;
  Timer timer2_;
};

}  // namespace pc
