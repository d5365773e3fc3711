// Helpers of the screen tests: scripted clicks, a machine that keeps every
// picture the player saw, and the resource file loaded inside a run.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "machine/core/machine_facts.h"
#include "platform/resources.h"
#include "support/test_machine.h"

namespace screens_test {

using Picture = std::array<uint8_t, pc::kFrameBytes>;

// A left click: move to (x, y) at `at_ms`, press 20 ms later, release
// `hold_ms` after the press. Returns script lines.
inline std::string Click(double at_ms, int x, int y, double hold_ms = 60) {
  char text[160];
  std::snprintf(text, sizeof text,
                "%.3f move %d %d\n%.3f press left\n%.3f release left\n", at_ms,
                x, y, at_ms + 20, at_ms + 20 + hold_ms);
  return text;
}

// A press at (x1, y1) that is released at (x2, y2).
inline std::string DragClick(double at_ms, int x1, int y1, int x2, int y2) {
  char text[200];
  std::snprintf(text, sizeof text,
                "%.3f move %d %d\n%.3f press left\n%.3f move %d %d\n"
                "%.3f release left\n",
                at_ms, x1, y1, at_ms + 20, at_ms + 40, x2, y2, at_ms + 60);
  return text;
}

inline std::string EndAt(double ms) { return std::to_string(ms) + " end\n"; }

// A test machine that keeps a copy of the frame each time the trace shows
// a new picture (that is, each time the program waited after drawing).
class RecordingMachine : public testing_support::TestMachine {
 public:
  using TestMachine::TestMachine;

  void Event(int64_t t_ns, const char* text) override {
    TestMachine::Event(t_ns, text);
    if (std::strncmp(text, "frame ", 6) == 0) {
      Picture picture;
      std::memcpy(picture.data(), machine().frame(), pc::kFrameBytes);
      pictures_.push_back(picture);
    }
  }
  const std::vector<Picture>& pictures() const { return pictures_; }

 private:
  std::vector<Picture> pictures_;
};

inline Picture CurrentFrame(testing_support::TestMachine& m) {
  Picture picture;
  std::memcpy(picture.data(), m.machine().frame(), pc::kFrameBytes);
  return picture;
}

// Copies the built GLINTER.DAT into the folder and loads it afresh (the
// load replaces the pictures of an earlier one); call inside a run (the
// loader writes its progress to the text console).
inline void LoadPictures(const testing_support::TempFolder& folder) {
  folder.CopyResourceFile();
  LoadResources();
}

// True when the two pictures agree on the pixel rectangle.
inline bool SameArea(const Picture& a, const Picture& b, int left, int top,
                     int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const size_t at = static_cast<size_t>(y * pc::kScreenWidth + x);
      if (a[at] != b[at]) return false;
    }
  }
  return true;
}

}  // namespace screens_test
