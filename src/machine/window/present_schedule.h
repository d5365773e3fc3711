// When the window draws: the coalescing of offered pictures into at most
// one present per display refresh, always of the latest picture.
//
// Plain bookkeeping on host time, so that the rule is tested without a
// window: an offer marks the picture pending; a pending picture is due
// one refresh after the last present (at once when nothing was presented
// yet, or after an invalidation); a due picture that turns out the same as
// the one shown is dropped without a present.
#pragma once

#include <cstdint>

namespace pc::window {

class PresentSchedule {
 public:
  // 60 Hz, the refresh when the display does not say.
  static constexpr int64_t kDefaultRefreshNs = 16 * 1000000;

  // The display's refresh interval; a rate of 0 (unknown) keeps 16 ms.
  void SetRefreshRate(int hz) {
    refresh_ns_ = hz > 0 ? 1000000000 / hz : kDefaultRefreshNs;
  }
  int64_t refresh_ns() const { return refresh_ns_; }

  // The picture may have changed.
  void Offer() { pending_ = true; }
  // The window's content was lost or resized: draw at the next chance,
  // whatever the refresh.
  void Invalidate() {
    pending_ = true;
    forced_ = true;
  }

  bool pending() const { return pending_; }
  bool forced() const { return forced_; }
  // True when a pending picture may be drawn at `host_ns`.
  bool Due(int64_t host_ns) const { return pending_ && host_ns >= NextDueNs(); }
  // The host time at which the pending picture may be drawn (0, the
  // clock's start, when at once), INT64_MAX when nothing is pending.
  int64_t NextDueNs() const {
    if (!pending_) return INT64_MAX;
    if (forced_ || last_present_ns_ == kNever) return 0;
    return last_present_ns_ + refresh_ns_;
  }

  // The pending picture was drawn at `host_ns`.
  void Drew(int64_t host_ns) {
    pending_ = false;
    forced_ = false;
    last_present_ns_ = host_ns;
  }
  // The pending picture is the one shown: nothing to draw.
  void Unchanged() { pending_ = false; }

 private:
  static constexpr int64_t kNever = INT64_MIN;
  int64_t refresh_ns_ = kDefaultRefreshNs;
  int64_t last_present_ns_ = kNever;
  bool pending_ = false;
  bool forced_ = false;
};

}  // namespace pc::window
