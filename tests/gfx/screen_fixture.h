// A machine whose frame is filled with a paper colour that no picture or
// tile of the game uses, so every pixel a routine draws (or fails to draw)
// shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/image.h"
#include "support/test_machine.h"

namespace gfx_test {

constexpr uint8_t kPaper = 77;

class Screen : public ::testing::Test {
 protected:
  Screen() { std::memset(frame_, kPaper, 64000); }

  uint8_t At(int column, int row) const { return frame_[row * 320 + column]; }
  uint8_t* Pixel(int column, int row) { return frame_ + row * 320 + column; }

  // Pixels of row `row`, columns first..first+count-1.
  std::vector<uint8_t> Row(int row, int first, int count) const {
    return std::vector<uint8_t>(frame_ + row * 320 + first,
                                frame_ + row * 320 + first + count);
  }

  // True when every pixel of the rectangle still shows the paper.
  bool Untouched(int left, int top, int right, int bottom) const {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        if (At(x, y) != kPaper) return false;
      }
    }
    return true;
  }

  int PaperCount() const {
    int n = 0;
    for (int k = 0; k < 64000; ++k) n += frame_[k] == kPaper;
    return n;
  }

  testing_support::TestMachine machine_;
  uint8_t* frame_ = machine_.machine().frame();
};

inline ImageData Data(const std::vector<uint8_t>& bytes) {
  return ImageData{bytes.data(), static_cast<int>(bytes.size())};
}

}  // namespace gfx_test
