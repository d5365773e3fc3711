// The headless backend: virtual time driven by a replay script. Time moves
// only while the program waits, and then jumps straight to the next moment
// at which anything can change, so the same script always gives the same
// trace, byte for byte, and a long game replays in a blink.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "machine/core/backend.h"
#include "machine/replay/replay_feed.h"
#include "machine/replay/replay_script.h"

namespace pc {

struct SnapshotRequest {
  int64_t t_ns;
  std::string path;
};

// An output file that could not be written, with the errno of the failure
// (0 when unknown).
struct FailedWrite {
  std::string path;
  int error;
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(const ReplayScript& script);

  // Called each time the program idles, before time moves on; it may queue
  // input (stamped at or after `now_ns`) into the machine. Tests use it for
  // bots that react to the picture as a player would.
  using IdleObserver = std::function<void(int64_t now_ns)>;
  void SetIdleObserver(IdleObserver observer) {
    observer_ = std::move(observer);
  }
  void AddSnapshot(const SnapshotRequest& request);

  void Connect(InputSink* sink, const ScreenView& screen) override {
    sink_ = sink;
    screen_ = screen;
  }
  int64_t NowNs() override { return now_ns_; }
  void Idle(int64_t deadline_ns) override;
  void WaitUntil(int64_t t_ns) override;
  void CollectInput() override;

  // Snapshots still due at the end of the run are taken with the picture
  // as it is then.
  void FinishSnapshots();
  // Snapshot files that could not be written.
  const std::vector<FailedWrite>& failed_snapshots() const {
    return failed_snapshots_;
  }

 private:
  void AdvanceTo(int64_t t_ns);
  void TakeSnapshotsUpTo(int64_t t_ns);

  ReplayFeed feed_;
  InputSink* sink_ = nullptr;
  // The machine's display: its frame and DAC are what a snapshot saves.
  ScreenView screen_;
  IdleObserver observer_;
  int64_t now_ns_ = 0;
  std::vector<SnapshotRequest> snapshots_;
  size_t next_snapshot_ = 0;
  std::vector<FailedWrite> failed_snapshots_;
};

}  // namespace pc
