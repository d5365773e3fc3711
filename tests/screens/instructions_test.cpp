// The instructions pager: paging through the fifteen pages and back, the
// buttons' edges, and leaving from every kind of page.
#include "screens/instructions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/screen_pictures.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "screens_test_util.h"

namespace {

using screens_test::Click;
using screens_test::EndAt;
using screens_test::Picture;
using screens_test::RecordingMachine;
using testing_support::TempFolder;
using testing_support::TestMachine;

// Buttons, in mouse units: page 1 next/leave, middle pages
// next/previous/leave, page 15 previous/leave.
constexpr int kY = 145;
constexpr int kFirstNextX = 200, kFirstLeaveX = 400;
constexpr int kNextX = 150, kBackX = 300, kLeaveX = 450;
constexpr int kLastBackX = 250, kLastLeaveX = 400;

// Builds a script of clicks 300 ms apart.
class Clicks {
 public:
  Clicks& At(int x, int y) {
    text_ += Click(at_, x, y);
    at_ += 300;
    return *this;
  }
  std::string Script() const { return text_ + EndAt(at_ + 3000); }
  double last_ms() const { return at_ - 300; }

 private:
  std::string text_;
  double at_ = 200;
};

// The page pictures, drawn the way the pager draws them.
std::vector<Picture> PagePictures(TestMachine& m) {
  std::vector<Picture> pages;
  m.Run([&] {
    for (int page = 1; page <= 15; ++page) {
      DisplayPanel(InstructionPicture(page));
      pages.push_back(screens_test::CurrentFrame(m));
    }
  });
  return pages;
}

// Which page each picture the player saw shows (0: none of them).
std::vector<int> PagesSeen(const std::vector<Picture>& seen,
                           const std::vector<Picture>& pages) {
  std::vector<int> out;
  for (const Picture& picture : seen) {
    int which = 0;
    for (size_t k = 0; k < pages.size(); ++k) {
      if (picture == pages[k]) which = static_cast<int>(k) + 1;
    }
    out.push_back(which);
  }
  return out;
}

TEST(Instructions, PagesForwardToFifteenAndBackThenLeave) {
  TempFolder folder;
  Clicks clicks;
  clicks.At(kFirstNextX, kY);
  for (int page = 2; page <= 14; ++page) clicks.At(kNextX, kY);
  clicks.At(kLastBackX, kY);
  for (int page = 14; page >= 2; --page) clicks.At(kBackX, kY);
  clicks.At(kFirstLeaveX, kY);
  RecordingMachine m(clicks.Script());
  m.Run([&] {
    init();
    screens_test::LoadPictures(folder);
  });
  ASSERT_EQ(m.Run([] { EnterInstructions(); }), TestMachine::Ended::kReturned);
  EXPECT_GT(m.NowMs(), clicks.last_ms());
  EXPECT_EQ(m.machine().mouse_cursor_counter(), -1);

  std::vector<int> expected;
  for (int page = 1; page <= 15; ++page) expected.push_back(page);
  for (int page = 14; page >= 1; --page) expected.push_back(page);
  const std::vector<Picture> seen = m.pictures();
  EXPECT_EQ(PagesSeen(seen, PagePictures(m)), expected);
}

struct EdgeCase {
  const char* what;
  int pages_forward;  // clicks on "next" before the click under test
  int x, y;
  int page_after;  // the page the click leads to; 99 leaves
};

// Each case walks to its page, makes its click, then leaves from whatever
// page is shown; the page seen after the click tells what it did.
TEST(Instructions, ButtonEdges) {
  // The driver reports even X only, so each edge is tried at the even
  // values either side of it.
  const EdgeCase cases[] = {
      {"page 1, y 136", 0, kFirstNextX, 136, 2},
      {"page 1, y 135", 0, kFirstNextX, 135, 2},
      {"page 1, y 134", 0, kFirstNextX, 134, 1},
      {"page 1, y 151", 0, kFirstNextX, 151, 1},
      {"page 1, y 149", 0, kFirstNextX, 149, 2},
      {"page 1, next right edge", 0, 284, kY, 2},
      {"page 1, gap", 0, 300, kY, 1},
      {"page 1, leave left edge", 0, 350, kY, 99},
      {"page 1, left of frame", 0, 186, kY, 1},
      {"page 2, y 136", 1, kNextX, 136, 2},
      {"page 2, y 137", 1, kNextX, 137, 2},
      {"page 2, y 138", 1, kNextX, 138, 3},
      {"page 2, y 151", 1, kNextX, 151, 3},
      {"page 2, y 153", 1, kNextX, 153, 2},
      {"page 2, back", 1, kBackX, kY, 1},
      {"page 7, next left edge", 6, 128, kY, 8},
      {"page 7, left of frame", 6, 126, kY, 7},
      {"page 7, gap 226", 6, 226, kY, 7},
      {"page 7, gap 236", 6, 236, kY, 7},
      {"page 7, back left edge", 6, 238, kY, 6},
      {"page 7, back right edge", 6, 404, kY, 6},
      {"page 7, gap 406", 6, 406, kY, 7},
      {"page 7, leave left edge", 6, 414, kY, 99},
      {"page 14, next", 13, kNextX, kY, 15},
      {"page 15, y 136", 14, kLastBackX, 136, 15},
      {"page 15, back right edge", 14, 358, kY, 14},
      {"page 15, gap", 14, 360, kY, 15},
      {"page 15, leave right edge", 14, 462, kY, 99},
      {"page 15, right of frame", 14, 464, kY, 15},
  };
  TempFolder folder;
  std::vector<Picture> pages;
  {
    TestMachine m;
    m.Run([&] {
      init();
      screens_test::LoadPictures(folder);
    });
    pages = PagePictures(m);
  }
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Clicks clicks;
    int page = 1;
    for (int k = 0; k < c.pages_forward; ++k, ++page) {
      clicks.At(page == 1 ? kFirstNextX : kNextX, kY);
    }
    clicks.At(c.x, c.y);
    const double click_ms = clicks.last_ms();
    const int leave_x = c.page_after == 1    ? kFirstLeaveX
                        : c.page_after == 15 ? kLastLeaveX
                                             : kLeaveX;
    clicks.At(leave_x, kY);
    RecordingMachine m(clicks.Script());
    m.Run([] { init(); });
    ASSERT_EQ(m.Run([] { EnterInstructions(); }),
              TestMachine::Ended::kReturned);
    const std::vector<int> seen = PagesSeen(m.pictures(), pages);
    ASSERT_FALSE(seen.empty());
    if (c.page_after == 99) {
      EXPECT_LT(m.NowMs(), click_ms + 300);
      EXPECT_EQ(seen.back(), page);
    } else {
      EXPECT_GT(m.NowMs(), click_ms + 300);
      EXPECT_EQ(seen.back(), c.page_after);
    }
  }
}

// A press on a button released above the frame does nothing: Y is read
// after the release.
TEST(Instructions, ReleaseOutsideTheFrameDoesNothing) {
  TempFolder folder;
  RecordingMachine m(
      screens_test::DragClick(200, kFirstLeaveX, kY, kFirstLeaveX, 100) +
      Click(600, kFirstLeaveX, kY) + EndAt(3000));
  m.Run([&] {
    init();
    screens_test::LoadPictures(folder);
  });
  ASSERT_EQ(m.Run([] { EnterInstructions(); }), TestMachine::Ended::kReturned);
  EXPECT_GT(m.NowMs(), 600);
}

}  // namespace
