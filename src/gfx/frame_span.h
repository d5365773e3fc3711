// Where a decoded row lands in the 64,000-byte mode 13h frame. The DOS
// decoders wrote wherever their data told them; here every write is kept
// inside the frame, so damaged data can spoil the picture but never the
// memory around it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "machine/core/machine_facts.h"
#include "machine/core/video.h"

namespace gfx {

// A row's destination: pixel i of the row is frame byte offset + i, and
// only the pixels lo <= i < hi fall inside the frame.
class FrameSpan {
 public:
  explicit FrameSpan(int64_t offset)
      : frame_(pc::VideoMemory()), offset_(offset) {
    lo_ = offset < 0 ? Clamp(-offset) : 0;
    hi_ = Clamp(pc::kFrameBytes - offset);
  }

  // The span for a decoder's destination pointer p (normally inside the
  // frame; anything else clips to nothing).
  static FrameSpan At(const uint8_t* p) {
    const auto base = reinterpret_cast<uintptr_t>(pc::VideoMemory());
    const auto at = reinterpret_cast<uintptr_t>(p);
    const int64_t offset = at >= base ? Clamp(static_cast<int64_t>(at - base))
                                      : -Clamp(static_cast<int64_t>(base - at));
    return FrameSpan(offset);
  }

  static FrameSpan AtPixel(int column, int row) {
    return FrameSpan(int64_t{row} * pc::kScreenWidth + column);
  }

  // True when no pixel from position i onwards can land in the frame.
  bool PastEnd(int64_t i) const { return i >= hi_; }

  void Put(int64_t i, uint8_t v) const {
    if (i >= lo_ && i < hi_) frame_[offset_ + i] = v;
  }

  // n copies of v from pixel i.
  void Fill(int64_t i, int64_t n, uint8_t v) const {
    const int64_t from = std::max(i, lo_);
    const int64_t to = std::min(i + n, hi_);
    if (from < to) {
      std::memset(frame_ + offset_ + from, v, static_cast<size_t>(to - from));
    }
  }

  // n bytes of src to pixels i..i+n-1.
  void Copy(int64_t i, const uint8_t* src, int64_t n) const {
    const int64_t from = std::max(i, lo_);
    const int64_t to = std::min(i + n, hi_);
    if (from < to) {
      std::memcpy(frame_ + offset_ + from, src + (from - i),
                  static_cast<size_t>(to - from));
    }
  }

 private:
  // Offsets are bounded well beyond any frame distance, which keeps the
  // arithmetic above free of overflow.
  static int64_t Clamp(int64_t v) {
    return std::clamp<int64_t>(v, 0, int64_t{1} << 40);
  }

  uint8_t* frame_;
  int64_t offset_;
  int64_t lo_ = 0;
  int64_t hi_ = 0;
};

}  // namespace gfx
