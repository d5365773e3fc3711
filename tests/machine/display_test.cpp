// Video modes, the DAC and the text console.
#include <gtest/gtest.h>

#include "machine/core/console.h"
#include "machine/core/default_palette.h"
#include "machine/core/machine_facts.h"
#include "machine/core/opl2_registers.h"
#include "machine/core/ports.h"
#include "machine/core/video.h"
#include "platform/platform.h"
#include "support/test_machine.h"

using testing_support::TestMachine;

namespace {

// Six-bit DAC levels fill the whole eight-bit range. A plain shift left by two would give 64, 128,
// 248 and 252 for the last four rows. The expected values are 1, 2, 3 and 3 higher, as if the top
// two bits were repeated at the bottom, so 63 reaches the full 255.
TEST(Dac, SixBitValuesSpreadOverEightBits) {
  struct Case {
    uint8_t six, eight;
  };
  const Case cases[] = {{0, 0},    {1, 4},    {16, 65},
                        {32, 130}, {62, 251}, {63, 255}};
  for (const Case& c : cases)
    EXPECT_EQ(pc::DacTo8Bit(c.six), c.eight) << int(c.six);
}

TEST(Text, ColoursAreTheStandardSixteen) {
  // 0 black, 3 cyan, 9 light blue, 11 light cyan, 15 white: the colours the
  // start-up screen uses, and the default palette's first entries.
  const uint8_t expected[][3] = {
      {0, 0, 0}, {0, 42, 42}, {21, 21, 63}, {21, 63, 63}, {63, 63, 63}};
  // The text palette is indexed by row and component, the VGA palette is flat with three bytes an
  // entry: colour 9 starts at byte 27. Both hold six-bit levels, so 63 is the brightest.
  const int indices[] = {0, 3, 9, 11, 15};
  for (int i = 0; i < 5; ++i) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(pc::kTextPalette[indices[i]][c], expected[i][c]);
      EXPECT_EQ(pc::DefaultVgaPalette()[indices[i] * 3 + c], expected[i][c]);
    }
  }
}

TEST(Video, ModeSetsClearTheScreens) {
  TestMachine m("100 end\n");
  m.Run([&] {
    // Text goes on the screen before the first mode set, so the blank cell checked at the end
    // shows that returning to text mode wiped it.
    pc::ConsoleSetTextColor(11);
    pc::ConsoleWrite("hello");
    init();
    EXPECT_EQ(pc::VideoMode(), pc::kModeVga);
    // A marker byte left in graphics memory; the second init() has to clear it.
    pc::VideoMemory()[1234] = 7;
    deinit();
    init();
    EXPECT_EQ(pc::VideoMemory()[1234], 0);
    deinit();
  });
  EXPECT_EQ(pc::VideoMode(), 0x03);
  const pc::TextCell cell = m.machine().Cell(0, 0);
  EXPECT_EQ(cell.character, ' ');
  EXPECT_EQ(cell.attribute, pc::kTextDefaultAttribute);
  std::vector<std::string> modes;
  for (const auto& line : m.Events("mode")) modes.push_back(line.event);
  EXPECT_EQ(modes, (std::vector<std::string>{"mode 13", "mode 3", "mode 13",
                                             "mode 3"}));
}

TEST(Video, DacLoadsAreTracedAndMasked) {
  TestMachine m("100 end\n");
  uint8_t table[768];
  // The cast wraps at 256, a multiple of 64, so the low six bits of i survive: 300 is stored as
  // 44, and 300 & 63 is 44 too. Bytes above 63, such as 200, must come back masked, here as 8.
  for (int i = 0; i < 768; ++i) table[i] = static_cast<uint8_t>(i);
  m.Run([&] {
    init();
    pc::SetDacBlock(table, 0, 256);
  });
  for (int i = 0; i < 768; ++i) ASSERT_EQ(m.machine().dac()[i], i & 63);
  // The 256 entries count as one event, and init() adds none of its own.
  EXPECT_EQ(m.Events("palette").size(), 1u);
}

TEST(Console, WritesAtTheCursorInTheTextColour) {
  TestMachine m("100 end\n");
  m.Run([&] {
    pc::ConsoleClear();
    // ConsoleGotoXY takes the column first and counts from 1, while Cell takes the row first and
    // counts from 0: (3, 2) here is Cell(1, 2) below. The trace gives row, column and colour,
    // counted from 1.
    pc::ConsoleGotoXY(3, 2);
    pc::ConsoleSetTextColor(9);
    pc::ConsoleWrite("AB");
    pc::ConsoleSetTextColor(3);
    pc::ConsoleWrite("C");
  });
  EXPECT_EQ(m.machine().Cell(1, 2).character, 'A');
  EXPECT_EQ(m.machine().Cell(1, 2).attribute, 9);
  EXPECT_EQ(m.machine().Cell(1, 4).character, 'C');
  EXPECT_EQ(m.machine().Cell(1, 4).attribute, 3);
  ASSERT_EQ(m.Events("text").size(), 2u);
  EXPECT_EQ(m.Events("text")[0].event, "text 2 3 9 \"AB\"");
  EXPECT_EQ(m.Events("text")[1].event, "text 2 5 3 \"C\"");
}

// Clearing blanks the cells but gives them the current text colour, not the default attribute, and
// takes the cursor home. The sampled cells are the corners, edges and middle of the 25 by 80
// screen.
TEST(Console, ClearFillsWithTheCurrentColour) {
  TestMachine m("100 end\n");
  m.Run([&] {
    pc::ConsoleSetTextColor(3);
    pc::ConsoleWrite("x");
    pc::ConsoleClear();
  });
  for (int row : {0, 12, 24}) {
    for (int col : {0, 40, 79}) {
      EXPECT_EQ(m.machine().Cell(row, col).character, ' ');
      EXPECT_EQ(m.machine().Cell(row, col).attribute, 3);
    }
  }
  EXPECT_EQ(m.machine().cursor_row(), 0);
  EXPECT_EQ(m.machine().cursor_column(), 0);
}

TEST(Ports, OnlyTheFmCardAnswers) {
  struct Case {
    bool card;
    uint16_t port;
    uint8_t expected;
  };
  const Case cases[] = {
      {false, pc::kOplIndexPort, 0xFF},
      {true, pc::kOplIndexPort, 0x06},
      {true, 0x220, 0xFF},
      {true, pc::kOplDataPort, 0xFF},
  };
  for (const Case& c : cases) {
    // The card is chosen when the machine is built, so each row needs its own.
    TestMachine m("100 end\n", c.card);
    uint8_t value = 0;
    m.Run([&] { value = pc::PortRead(c.port); });
    // For the status port the top three bits alone are compared: 0x06 & 0xE0 is 0, so the low bits
    // may differ. Where 0xFF is expected, the check below demands the whole byte.
    EXPECT_EQ(value & 0xE0, c.expected & 0xE0) << std::hex << c.port;
    if (c.expected == 0xFF) {
      EXPECT_EQ(value, 0xFF);
    }
  }
}

}  // namespace
