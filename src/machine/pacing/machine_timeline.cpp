/*
 * Stamps host input in rising machine time and keeps the paced clock from running too far ahead.
 */
#include "machine/pacing/machine_timeline.h"

#include <algorithm>

namespace pc::pacing {

int64_t MachineTimeline::StampForInput() {
  constexpr int64_t kNsPerUs = 1000;
  const int64_t t = std::max(clock_.NowNs(), now_ns_ + 1);
  // Rounded up, so it stays past now_ns_: 1,500 ns becomes 2,000.
  last_stamp_ns_ =
      std::max(last_stamp_ns_, (t + kNsPerUs - 1) / kNsPerUs * kNsPerUs);
  return last_stamp_ns_;
}

void MachineTimeline::LimitLag() {
  const int64_t floor = std::max(now_ns_, last_stamp_ns_);
  const int64_t lag = clock_.NowNs() - floor;
  if (lag > kMaxLagNs) clock_.HoldBack(lag);
}

}  // namespace pc::pacing
