#include "machine/window/screenshot_file.h"

#include <gtest/gtest.h>

#include "support/test_machine.h"

namespace {

using testing_support::TempFolder;

TEST(NextScreenshotName, FollowsTheHighestNumber) {
  TempFolder folder;
  EXPECT_EQ(pc::window::NextScreenshotName(), "GLINTER-001.png");
  folder.Write("GLINTER-001.png", {1});
  EXPECT_EQ(pc::window::NextScreenshotName(), "GLINTER-002.png");
  // A gap left by a deleted shot is not reused: shots stay in order.
  folder.Write("GLINTER-007.png", {1});
  EXPECT_EQ(pc::window::NextScreenshotName(), "GLINTER-008.png");
  folder.Write("GLINTER-999.png", {1});
  EXPECT_EQ(pc::window::NextScreenshotName(), "");
}

}  // namespace
