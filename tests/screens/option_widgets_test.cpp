// The option-screen widgets: which tile each button shows, where, and
// that illegal values draw nothing.
#include "gfx/option_widgets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "gfx/tiles.h"
#include "machine/core/machine_facts.h"
#include "platform/platform.h"
#include "support/test_machine.h"

namespace {

using testing_support::TestMachine;

// Fills the frame before each draw and also pads the decoded tiles, so a pixel that no run covers
// compares equal to one the widget never touched.
constexpr uint8_t kPaper = 77;

// Position is in screen pixels, and size is both width and height, which Decoded relies on to know
// where each row ends.
struct Button {
  const ImageData* tile;
  int left, top, size;
};

struct WidgetCase {
  const char* what;
  std::function<void()> draw;
  std::vector<Button> buttons;  // empty: nothing drawn
};

// The tile's pixels: (count, value) pairs, each row taking pairs until it
// holds its width (a run may overflow the row; the rest is lost).
std::vector<uint8_t> Decoded(const Button& b) {
  std::vector<uint8_t> pixels(static_cast<size_t>(b.size * b.size), kPaper);
  int pos = 0;
  for (int row = 0; row < b.size; ++row) {
    int filled = 0;
    // The read position carries on from row to row. Requiring a whole pair stops the loop when the
    // data runs out, leaving the remaining pixels as paper.
    while (filled < b.size && pos + 1 < b.tile->size) {
      const int count = b.tile->bytes[pos];
      const uint8_t value = b.tile->bytes[pos + 1];
      pos += 2;
      // Clips a run at the row's end: with size 12, filled 10 and count 5, two pixels are written,
      // filled becomes 15, and the next row starts with a fresh pair.
      for (int k = 0; k < count && filled + k < b.size; ++k) {
        pixels[static_cast<size_t>(row * b.size + filled + k)] = value;
      }
      filled += count;
    }
  }
  return pixels;
}

TEST(OptionWidgets, EachValueLightsItsButtonInItsRectangle) {
  // Speed takes the values 3, 6 and 9 for its three buttons, so 1 and 5 belong with the illegal
  // values, whose empty list means the frame must stay all paper.
  const WidgetCase cases[] = {
      {"player 1",
       [] { DisplayPlayer(1); },
       {{&OneOn, 235, 50, 12}, {&TwoOff, 258, 50, 12}}},
      {"player 2",
       [] { DisplayPlayer(2); },
       {{&OneOff, 235, 50, 12}, {&TwoOn, 258, 50, 12}}},
      {"speed 3",
       [] { DisplaySpeed(3); },
       {{&OneOn, 54, 141, 12},
        {&TwoOff, 74, 141, 12},
        {&ThreeOff, 94, 141, 12}}},
      {"speed 6",
       [] { DisplaySpeed(6); },
       {{&OneOff, 54, 141, 12},
        {&TwoOn, 74, 141, 12},
        {&ThreeOff, 94, 141, 12}}},
      {"speed 9",
       [] { DisplaySpeed(9); },
       {{&OneOff, 54, 141, 12},
        {&TwoOff, 74, 141, 12},
        {&ThreeOn, 94, 141, 12}}},
      {"sound 1",
       [] { DisplaySound(1); },
       {{&PCSoundOn, 152, 123, 11},
        {&QuietOff, 174, 123, 11},
        {&SBOneOff, 196, 123, 11}}},
      {"sound 2",
       [] { DisplaySound(2); },
       {{&PCSoundOff, 152, 123, 11},
        {&QuietOn, 174, 123, 11},
        {&SBOneOff, 196, 123, 11}}},
      {"sound 3",
       [] { DisplaySound(3); },
       {{&PCSoundOff, 152, 123, 11},
        {&QuietOff, 174, 123, 11},
        {&SBOneOn, 196, 123, 11}}},
      {"player 0", [] { DisplayPlayer(0); }, {}},
      {"player 3", [] { DisplayPlayer(3); }, {}},
      {"speed 5", [] { DisplaySpeed(5); }, {}},
      {"speed 0", [] { DisplaySpeed(0); }, {}},
      {"speed 1", [] { DisplaySpeed(1); }, {}},
      {"sound 0", [] { DisplaySound(0); }, {}},
      {"sound 4", [] { DisplaySound(4); }, {}},
  };
  for (const WidgetCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine m;
    m.Run([] { init(); });
    uint8_t* frame = m.machine().frame();
    // Must come after init() and before the draw, so that whatever differs from paper afterwards
    // was put there by the widget alone.
    std::memset(frame, kPaper, pc::kFrameBytes);
    m.Run(c.draw);

    // Built for the whole screen, so a stray pixel outside the buttons fails the case as well.
    std::vector<uint8_t> expected(pc::kFrameBytes, kPaper);
    for (const Button& b : c.buttons) {
      // Every button lies inside the Option picture.
      EXPECT_GE(b.left, 40);
      // The tightest right edge in the table is 258 + 12 - 1 = 269.
      EXPECT_LE(b.left + b.size - 1, 279);
      EXPECT_GE(b.top, 40);
      EXPECT_LE(b.top + b.size - 1, 159);
      const std::vector<uint8_t> pixels = Decoded(b);
      for (int row = 0; row < b.size; ++row) {
        // Goes row by row because frame rows are kScreenWidth apart, while the decoded rows are
        // only b.size apart.
        std::memcpy(&expected[static_cast<size_t>(
                        (b.top + row) * pc::kScreenWidth + b.left)],
                    &pixels[static_cast<size_t>(row * b.size)],
                    static_cast<size_t>(b.size));
      }
    }
    EXPECT_TRUE(std::memcmp(frame, expected.data(), pc::kFrameBytes) == 0);
  }
}

// A lit and an unlit button differ, so the rows above show which is which.
TEST(OptionWidgets, LitAndUnlitTilesDiffer) {
  const std::pair<const ImageData*, const ImageData*> pairs[] = {
      {&OneOn, &OneOff},         {&TwoOn, &TwoOff},     {&ThreeOn, &ThreeOff},
      {&PCSoundOn, &PCSoundOff}, {&QuietOn, &QuietOff}, {&SBOneOn, &SBOneOff}};
  for (const auto& [on, off] : pairs) {
    // Decoded needs the same sizes as the case table: 11 for the sound tiles, 12 for the rest. A
    // new sound pair must be added to this test too.
    const int size =
        on == &PCSoundOn || on == &QuietOn || on == &SBOneOn ? 11 : 12;
    // Left and top are zero because decoding ignores the position.
    EXPECT_NE(Decoded({on, 0, 0, size}), Decoded({off, 0, 0, size}));
  }
}

}  // namespace
