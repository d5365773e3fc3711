#include "machine/core/opl2/opl2_chip.h"

#include "machine/core/opl2_registers.h"

namespace pc {

Opl2Chip::Opl2Chip() {
  timer1_.step_ns = kTimer1StepNs;
  timer2_.step_ns = kTimer2StepNs;
}

void Opl2Chip::WriteIndex(uint8_t index) { index_ = index; }

uint8_t Opl2Chip::WriteData(uint8_t value, int64_t now_ns) {
  const uint8_t reg = index_;
  switch (reg) {
    case kOplTimer1Preset:
      Settle(timer1_, now_ns);
      timer1_.preset = value;
      break;
    case kOplTimer2Preset:
      Settle(timer2_, now_ns);
      timer2_.preset = value;
      break;
    case kOplTimerControl:
      WriteTimerControl(value, now_ns);
      break;
    default:
      break;
  }
  registers_[reg] = value;
  return reg;
}

// A flag is sticky: once an overflow has happened while the timer ran
// unmasked, it stays set until a timer control write with the IRQ reset bit
// clears it. Masks only change
// at register writes, which settle both timers first, so between two
// settlements the mask is constant.
void Opl2Chip::Settle(Timer& timer, int64_t now_ns) {
  if (timer.running && !timer.masked && !timer.flag) {
    const int64_t period = timer.PeriodNs();
    // The first overflow after the last settlement.
    const int64_t since = timer.settled_ns - timer.start_ns;
    const int64_t next = timer.start_ns + (since / period + 1) * period;
    if (next <= now_ns) timer.flag = true;
  }
  timer.settled_ns = now_ns;
}

void Opl2Chip::WriteTimerControl(uint8_t value, int64_t now_ns) {
  Settle(timer1_, now_ns);
  Settle(timer2_, now_ns);
  if (value & kOplTimerIrqReset) {
    // IRQ reset: clears the flags; the other bits are ignored.
    timer1_.flag = false;
    timer2_.flag = false;
    return;
  }
  timer1_.masked = (value & kOplTimer1Mask) != 0;
  timer2_.masked = (value & kOplTimer2Mask) != 0;
  const bool start1 = (value & kOplTimer1Start) != 0;
  const bool start2 = (value & kOplTimer2Start) != 0;
  if (start1 && !timer1_.running) timer1_.start_ns = now_ns;
  if (start2 && !timer2_.running) timer2_.start_ns = now_ns;
  timer1_.running = start1;
  timer2_.running = start2;
}

uint8_t Opl2Chip::ReadStatus(int64_t now_ns) {
  Settle(timer1_, now_ns);
  Settle(timer2_, now_ns);
  uint8_t status = kOplStatusUnusedBits;
  if (timer1_.flag) status |= kOplStatusTimer1;
  if (timer2_.flag) status |= kOplStatusTimer2;
  if (timer1_.flag || timer2_.flag) status |= kOplStatusIrq;
  return status;
}

int64_t Opl2Chip::NextStatusChangeNs(int64_t now_ns) {
  int64_t best = -1;
  for (Timer* timer : {&timer1_, &timer2_}) {
    if (!timer->running || timer->masked || timer->flag) continue;
    const int64_t period = timer->PeriodNs();
    const int64_t since = now_ns - timer->start_ns;
    const int64_t next = timer->start_ns + (since / period + 1) * period;
    if (best < 0 || next < best) best = next;
  }
  return best;
}

}  // namespace pc
