// The instructions pager: fifteen pages with next, previous and leave
// buttons painted on them.
#include "screens/instructions.h"

#include <optional>

#include "gfx/hit_areas.h"
#include "gfx/pcx.h"
#include "gfx/screen_pictures.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "screens/frame_click.h"

namespace {

constexpr int kFirstPage = 1;
constexpr int kLastPage = 15;
constexpr int kLeave = 99;

// Waits for a click inside `frame` that `pick` turns into a result (X at
// the press, Y after the release). The cursor shows only while waiting.
template <typename Pick>
int WaitPageClick(const HitArea& frame, Pick pick) {
  ShowMouseCursor();
  std::optional<int> result;
  while (!result) {
    const std::optional<ClickPoint> click =
        ClickInFrame(frame, ReadY::kAfterRelease);
    if (click) result = pick(click->x, click->y);
  }
  HideMouseCursor();
  return *result;
}

}  // namespace

// Page 1: next page or leave.
int MouseInstructionOption1(int) {
  using namespace instruction_areas;
  return WaitPageClick(kFirstFrame, [](int x, int y) -> std::optional<int> {
    if (kFirstNext.Contains(x, y)) return 2;
    if (kFirstLeave.Contains(x, y)) return kLeave;
    return std::nullopt;
  });
}

// Pages 2 to 14: next, previous or leave, counted from the page shown.
int MouseInstructionOption(int InstructionOption) {
  using namespace instruction_areas;
  return WaitPageClick(kMiddleFrame,
                       [InstructionOption](int x, int y) -> std::optional<int> {
                         if (kMiddleNext.Contains(x, y))
                           return InstructionOption + 1;
                         if (kMiddleBack.Contains(x, y))
                           return InstructionOption - 1;
                         if (kMiddleLeave.Contains(x, y)) return kLeave;
                         return std::nullopt;
                       });
}

// Page 15: previous page or leave.
int MouseInstructionOption2(int) {
  using namespace instruction_areas;
  return WaitPageClick(kLastFrame, [](int x, int y) -> std::optional<int> {
    if (kLastBack.Contains(x, y)) return 14;
    if (kLastLeave.Contains(x, y)) return kLeave;
    return std::nullopt;
  });
}

void EnterInstructions() {
  int InstructionOption = kFirstPage;
  while (InstructionOption != kLeave) {
    DisplayPanel(InstructionPicture(InstructionOption));
    if (InstructionOption == kFirstPage) {
      InstructionOption = MouseInstructionOption1(InstructionOption);
    } else if (InstructionOption == kLastPage) {
      InstructionOption = MouseInstructionOption2(InstructionOption);
    } else {
      InstructionOption = MouseInstructionOption(InstructionOption);
    }
  }
}
