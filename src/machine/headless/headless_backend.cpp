#include "machine/headless/headless_backend.h"

#include <algorithm>
#include <cerrno>

#include "machine/core/program_end.h"
#include "machine/host_files/atomic_write.h"
#include "machine/present/png_writer.h"

namespace pc {

HeadlessBackend::HeadlessBackend(const ReplayScript& script) : feed_(script) {}

void HeadlessBackend::AddSnapshot(const SnapshotRequest& request) {
  snapshots_.push_back(request);
  std::stable_sort(snapshots_.begin(), snapshots_.end(),
                   [](const SnapshotRequest& a, const SnapshotRequest& b) {
                     return a.t_ns < b.t_ns;
                   });
}

void HeadlessBackend::CollectInput() { feed_.FeedDue(now_ns_, *sink_); }

void HeadlessBackend::Idle(int64_t deadline_ns) {
  int64_t target = deadline_ns;
  if (observer_) {
    observer_(now_ns_);
    // A bot looks again at every tick, as a player keeps watching the
    // screen, even while the program itself waits for input alone.
    target = std::min(target, sink_->NextTickOrTimerNs(now_ns_));
  }
  target = std::min(target, feed_.next_event_ns());
  // Input a bot queued for later also bounds the jump.
  target = std::min(target, std::max(sink_->NextQueuedInputNs(), now_ns_));
  AdvanceTo(std::max(target, now_ns_));
  CollectInput();
}

void HeadlessBackend::WaitUntil(int64_t t_ns) {
  AdvanceTo(std::max(t_ns, now_ns_));
  CollectInput();
}

void HeadlessBackend::AdvanceTo(int64_t t_ns) {
  if (t_ns > feed_.end_ns()) {
    TakeSnapshotsUpTo(feed_.end_ns());
    now_ns_ = feed_.end_ns();
    FinishSnapshots();
    sink_->NoteScriptEnd();
    throw ProgramEnd{0, false, true};
  }
  TakeSnapshotsUpTo(t_ns);
  now_ns_ = t_ns;
}

void HeadlessBackend::TakeSnapshotsUpTo(int64_t t_ns) {
  while (next_snapshot_ < snapshots_.size() &&
         snapshots_[next_snapshot_].t_ns <= t_ns) {
    const SnapshotRequest& shot = snapshots_[next_snapshot_++];
    // Made new, as a screenshot is: never written over or through
    // whatever took the name since the run was checked.
    const std::vector<uint8_t> png = EncodeIndexedPng(
        kScreenWidth, kScreenHeight, screen_.frame, screen_.dac);
    errno = 0;
    if (png.empty() ||
        !CreateFileAtomically(shot.path.c_str(), png.data(), png.size())) {
      failed_snapshots_.push_back({shot.path, errno});
    }
  }
}

void HeadlessBackend::FinishSnapshots() { TakeSnapshotsUpTo(INT64_MAX); }

}  // namespace pc
