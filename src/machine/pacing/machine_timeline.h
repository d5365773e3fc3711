// The machine clock of a live session (the window's, the page's). As in
// the headless replay, the program's time moves only while it waits, and
// each wait ends exactly on the moment it waited for (a tick edge, an OPL2
// timer, the stamp of an input), however late the host wakes the game or
// however long a present took. So the program sees the very same times
// live as headless: every Delay ends on its tick edge, a replay in the
// window is the headless run, and a session recorded live replays headless
// to the very same trace.
//
// Real time only paces it: a wait first sleeps until the paced clock
// (PacedClock: host time less pauses) reaches its moment, so machine
// time is never ahead of real time. When the game has fallen behind by more
// than kMaxLagNs (a host that stalled it), the paced clock is held back to
// the game rather than the game racing through the lost time.
#pragma once

#include <cstdint>

#include "machine/pacing/paced_clock.h"

namespace pc::pacing {

class MachineTimeline {
 public:
  // Behind by up to this much, the game catches up (its waits do not
  // sleep); beyond it, real time is held back. Two ticks: a host that
  // takes the CPU away for a moment costs no time, a long stall is not
  // played back in a rush.
  static constexpr int64_t kMaxLagNs = 110 * 1000000;

  explicit MachineTimeline(PacedClock& clock) : clock_(clock) {}

  // Machine time: where the program's last wait ended.
  int64_t now_ns() const { return now_ns_; }

  // Machine time 0 is now: the host's own start-up (the window's, the
  // page's) is not the machine's.
  void StartNow() { clock_.HoldBack(clock_.NowNs() - now_ns_); }

  // The machine time of host input arriving now: the paced clock, but
  // always after now_ns() (the program takes it in at its next wait, as a
  // replay of it would) and in whole microseconds (as a recording writes
  // it).
  int64_t StampForInput();

  // How far the paced clock still is from machine time `t_ns` (<= 0: the
  // moment has come).
  int64_t PacedNsUntil(int64_t t_ns) const { return t_ns - clock_.NowNs(); }

  // The program begins a wait: when the paced clock ran more than
  // kMaxLagNs ahead of machine time (and of every input stamped), it is
  // held back to it.
  void LimitLag();

  // Moves machine time to `t_ns`; never backwards.
  void AdvanceTo(int64_t t_ns) {
    if (t_ns > now_ns_) now_ns_ = t_ns;
  }

 private:
  PacedClock& clock_;
  int64_t now_ns_ = 0;
  int64_t last_stamp_ns_ = 0;  // the latest input stamp handed out
};

}  // namespace pc::pacing
