// UserInput with typed keys: which keys answer, what the quit prompt takes.
#include "game/user_input.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/color_pads.h"
#include "game_bot.h"
#include "gfx/screen_pictures.h"
#include "platform/platform.h"
#include "platform/resources.h"

namespace {

using game_test::FrameWatch;
using game_test::Prompt;
using testing_support::TestMachine;

// Runs UserInput against keys scripted by time and checks its answer, whether the quit prompt was
// ever shown, and that the screen is restored. Digits 1 to 4 answer with colours 2 to 5, and a
// confirmed quit answers 1. Each case draws the screen, waits, and then makes the call, while a
// FrameWatch set up before Run records the pictures shown.
struct KeyCase {
  const char* name;
  const char* keys;  // script lines; the call starts at about 275 ms
  int answer;
  bool quit_prompt_shown;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// A second number after the key code is the character, such as 33 for the exclamation mark of a
// shifted 1. Key codes 1, 21 and 49 are Esc, Y and N.
const KeyCase kKeyCases[] = {
    {"DigitOneIsBlue", "1000 key 2\n", 2, false},
    {"DigitFourIsGreen", "1000 key 5\n", 5, false},
    {"ShiftOneIsBlue", "1000 key 2 33\n", 2, false},
    {"KeypadDigitsAndLettersAreDropped",
     "1000 key 79 49\n1100 key 80 50\n1200 key 30\n1300 key 4\n", 4, false},
    {"KeysTypedBeforeTheCallAreDropped", "10 key 2\n20 key 3\n1000 key 5\n", 5,
     false},
    {"EscThenYesQuits", "1000 key 1\n1100 key 21\n", 1, true},
    {"PromptIgnoresOtherKeys",
     "1000 key 1\n1100 key 1\n1200 key 2\n1300 key 30\n1400 key 21\n", 1, true},
    {"NoAsksAgainAndDropsPromptKeys",
     "1000 key 1\n1100 key 3\n1200 key 49\n1300 key 5\n", 5, true},
};

class UserInputKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(UserInputKeys, Answer) {
  if (!game_test::ArtReady()) GTEST_SKIP() << "GLINTER.DAT not built";
  const KeyCase& c = GetParam();
  TestMachine m(std::string(c.keys) + "5000 end\n");
  FrameWatch watch(m);
  int answer = 0;
  ASSERT_EQ(m.Run([&] {
    init();
    DisplayPanel(MainScreen);
    DisplayDarkPads();
    // Five timer ticks of about 55 ms put the call near 275 ms, after the keys scripted at 10 and
    // 20 ms.
    Delay(5);
    answer = UserInput();
  }),
            TestMachine::Ended::kReturned);
  EXPECT_EQ(answer, c.answer);

  bool prompt_shown = false;
  // The prompt is gone from the last frame by now, so it has to be looked for among the recorded
  // ones.
  for (const auto& shown : watch.shown()) {
    prompt_shown |= shown.view.prompt == Prompt::kQuit;
  }
  EXPECT_EQ(prompt_shown, c.quit_prompt_shown);
  // Whatever was asked, the pads are whole and dark again.
  const game_test::View after = game_test::Look(m.machine().frame());
  EXPECT_EQ(after.prompt, Prompt::kNone);
  for (int colour = 2; colour <= 5; ++colour) {
    EXPECT_EQ(game_test::Cut(m.machine().frame(), game_test::PadArea(colour)),
              game_test::DrawAndCut([&] { DisplayPadDark(colour); },
                                    game_test::PadArea(colour)))
        << "pad " << colour;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, UserInputKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
