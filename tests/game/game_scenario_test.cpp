// Whole games played by the bot, from the first prompt to the game-over
// picture: scores, prompts and the final screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/glinter_game.h"
#include "game_bot.h"
#include "machine/core/opl2_registers.h"
#include "platform/platform.h"

namespace {

using game_test::Bot;
using game_test::BotOptions;
using game_test::Moment;
using game_test::Move;
using game_test::Plan;
using game_test::Prompt;
using testing_support::TempFolder;
using testing_support::TestMachine;

// Plays whole games on a test machine with a bot at the keyboard, then checks what each game
// leaves behind: points, prompts in order, the last frame and the score file. A test prepares the
// folder, attaches a Bot with a Plan to the machine, and only then runs init and GlinterGame
// inside Run. The plan picks a move from the turn, step and position, and the bot's records are
// read after Run is over. Two tables feed the parameterised suites; single tests cover the seed,
// fresh sequences and the full sequence.
constexpr Prompt P1 = Prompt::kPlayer1;
constexpr Prompt P2 = Prompt::kPlayer2;
constexpr Prompt Q = Prompt::kQuit;
constexpr Prompt GO = Prompt::kGameOver;
constexpr Prompt N1 = Prompt::kName1;
constexpr Prompt N2 = Prompt::kName2;

struct Scenario {
  const char* name;
  int players;
  Plan plan;
  BotOptions options;
  // Each right colour earns one point, summed over the player's turns. A turn that misses on the
  // first colour of step 4 has earned 1 + 2 + 3 = 6.
  int points1, points2;
  // In order of appearance. Without a quit there is one P1 or P2 for each turn, three turns a
  // player, and then GO.
  std::vector<Prompt> prompts;
  int final_run;     // the run display at the game-over picture
  int final_round;   // the lit round
  int final_player;  // whose indicator is lit
};

// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise a failure
// would dump the raw bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// The first turn as `first`; every later turn misses its first colour.
Plan FirstTurn(Plan first) {
  // The plan is captured by value because the returned lambda outlives this call.
  return [first](const Moment& m) {
    if (m.turn == 1) return first(m);
    // A miss at step 1 earns nothing, so the final points are those of the first turn alone and
    // the run display ends at 1.
    return m.step == 1 ? Move::kWrong : Move::kRight;
  };
}

std::vector<Scenario> Scenarios() {
  BotOptions hasty;
  hasty.type_during_playback = true;
  return {
      {"StepsOneTwoThreeThenMissOnColourTwo",
       1,
       FirstTurn([](const Moment& m) {
         // Positions count from 1: steps one to three give 1 + 2 + 3 points and the first colour
         // of step 4 one more, hence 7.
         return m.step == 4 && m.position == 2 ? Move::kWrong : Move::kRight;
       }),
       {},
       7,
       0,
       {P1, P1, P1, GO},
       1,
       3,
       1},
      {"MissOnTheFirstStep",
       1,
       game_test::MissAtStep(1),
       {},
       0,
       0,
       {P1, P1, P1, GO},
       1,
       3,
       1},
      {"QuitInPlayerOnesTurnOfTwo",
       2,
       [](const Moment& m) {
         // Step 1 has earned its single point when the quit comes. The game ends in round 1, so
         // player 2 gets no turn and no P2 is expected.
         return m.step == 2 ? Move::kQuitYes : Move::kRight;
       },
       {},
       1,
       0,
       {P1, Q, GO},
       0,
       1,
       1},
      {"NoOnTheQuitPromptAsksAgainForTheSameColour",
       1,
       FirstTurn([](const Moment& m) {
         // The attempt test makes the bot say No just once; the repeated question for the same
         // colour is then answered right. Steps 1 and 2 give 3 points, and the three P1 prompts
         // are the three turns, so the No adds only a Q.
         if (m.step == 2 && m.position == 2 && m.attempt == 1) {
           return Move::kQuitNo;
         }
         return m.step == 3 ? Move::kWrong : Move::kRight;
       }),
       {},
       3,
       0,
       {P1, Q, P1, P1, GO},
       1,
       3,
       1},
      {"KeysTypedDuringThePlaybackAreDropped",
       1,
       game_test::MissAtStep(3),
       hasty,
       9,
       0,
       {P1, P1, P1, GO},
       3,
       3,
       1},
      {"ShiftedDigitsCount",
       1,
       [](const Moment& m) {
         // Each turn completes steps 1 to 4 for 10 points, which makes 30 over three turns if
         // every shifted digit is accepted.
         return m.step == 5 && m.position == 1 ? Move::kWrong
                                               : Move::kShiftRight;
       },
       {},
       30,
       0,
       {P1, P1, P1, GO},
       5,
       3,
       1},
      {"KeypadDigitsAreNotColours",
       1,
       [](const Moment& m) {
         // Steps 1 and 2 give 3 points a turn, 9 in all, the same as plain digits would earn: the
         // added keypad keys must change nothing.
         return m.step == 3 && m.position == 1 ? Move::kWrong
                                               : Move::kKeypadThenRight;
       },
       {},
       9,
       0,
       {P1, P1, P1, GO},
       3,
       3,
       1},
      {"WholeOnePlayerGame",
       1,
       game_test::MissAtStepByTurn({4, 5, 6}),
       {},
       6 + 10 + 15,
       0,
       {P1, P1, P1, GO},
       6,
       3,
       1},
      {"WholeTwoPlayerGame",
       2,
       game_test::MissAtStepByTurn({4, 3, 5, 2, 6, 4}),
       {},
       6 + 10 + 15,
       3 + 1 + 6,
       {P1, P2, P1, P2, P1, P2, GO},
       4,
       3,
       2},
  };
}

// The scenario of the table called `name`, if there is one.
std::optional<Scenario> ScenarioNamed(const std::string& name) {
  // The loop keeps the temporary vector alive only until it ends, so the match is returned as a
  // copy.
  for (const Scenario& s : Scenarios()) {
    if (name == s.name) return s;
  }
  return std::nullopt;
}

class GameScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(GameScenario, ScoresAndScreens) {
  if (!game_test::ArtReady()) GTEST_SKIP() << "GLINTER.DAT not built";
  const Scenario& s = GetParam();
  TempFolder folder;
  // With a table nobody can beat, no name prompt comes up and the file must stay byte for byte the
  // same.
  folder.Write("GLINTER.NHS", game_test::UnbeatableTable());
  TestMachine m(game_test::GameScript());
  // The bot has to exist before Run starts, since the game waits for the keys it types.
  Bot bot(m, s.plan, s.options);
  ASSERT_EQ(m.Run([&] {
    init();
    GlinterGame(s.players, 6, 1, pc::kOplIndexPort);
  }),
            TestMachine::Ended::kReturned);

  EXPECT_EQ(bot.points(1), s.points1);
  EXPECT_EQ(bot.points(2), s.points2);
  EXPECT_EQ(bot.prompts(), s.prompts);
  const uint8_t* frame = m.machine().frame();
  using game_test::Cut;
  EXPECT_EQ(Cut(frame, game_test::ScoreArea(1)),
            game_test::ExpectedScore(static_cast<unsigned>(s.points1), 1));
  EXPECT_EQ(Cut(frame, game_test::ScoreArea(2)),
            game_test::ExpectedScore(static_cast<unsigned>(s.points2), 2));
  EXPECT_EQ(Cut(frame, game_test::kRunArea),
            game_test::ExpectedRun(s.final_run));
  EXPECT_EQ(Cut(frame, game_test::kRoundArea),
            game_test::ExpectedRound(s.final_round));
  EXPECT_EQ(Cut(frame, game_test::kPlayerArea),
            game_test::ExpectedPlayer(s.final_player));
  // The prompt list tells what was shown during the game; this checks that the game-over picture
  // is still there once the game has returned.
  EXPECT_EQ(game_test::Look(frame).prompt, Prompt::kGameOver);
  // Nothing qualified: the table is as it was.
  EXPECT_EQ(folder.Read("GLINTER.NHS"), game_test::UnbeatableTable());
}

INSTANTIATE_TEST_SUITE_P(Games, GameScenario, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return info.param.name; });

TEST(GameScenario, ShiftedDigitOneWasTypedForBlue) {
  // The shifted-keys game above only shows something when blue came up.
  if (!game_test::ArtReady()) GTEST_SKIP() << "GLINTER.DAT not built";
  TempFolder folder;
  folder.Write("GLINTER.NHS", game_test::UnbeatableTable());
  const std::optional<Scenario> shifted = ScenarioNamed("ShiftedDigitsCount");
  // Stops the test if the scenario is renamed, before the empty optional is dereferenced below.
  ASSERT_TRUE(shifted.has_value());
  TestMachine m(game_test::GameScript());
  Bot bot(m, shifted->plan);
  m.Run([] {
    init();
    GlinterGame(1, 6, 1, pc::kOplIndexPort);
  });
  EXPECT_GT(bot.shifted_blue_keys(), 0);
}

TEST(GameScenario, EachTurnDrawsAFreshSequenceThatGrowsByOne) {
  if (!game_test::ArtReady()) GTEST_SKIP() << "GLINTER.DAT not built";
  TempFolder folder;
  folder.Write("GLINTER.NHS", game_test::UnbeatableTable());
  TestMachine m(game_test::GameScript());
  Bot bot(m, game_test::MissAtStep(5));
  ASSERT_EQ(m.Run([] {
    init();
    GlinterGame(2, 3, 2, 0);
  }),
            TestMachine::Ended::kReturned);
  // Two players with three turns each. The fixed indices in the comparison below rely on this
  // count.
  ASSERT_EQ(bot.playbacks().size(), 6u);
  for (const auto& sequence : bot.playbacks()) {
    EXPECT_EQ(sequence.size(), 5u);
    for (int colour : sequence) {
      EXPECT_GE(colour, 2);
      EXPECT_LE(colour, 5);
    }
  }
  // Six sequences of five colours drawn from one generator: equal ones
  // would mean the sequence carried over from turn to turn.
  for (size_t a = 0; a < 6; ++a) {
    for (size_t b = a + 1; b < 6; ++b) {
      // Five colours out of four kinds allow 1,024 sequences, so a chance match is unlikely but
      // possible if the start time or the generator changes.
      EXPECT_NE(bot.playbacks()[a], bot.playbacks()[b]) << a << " " << b;
    }
  }
}

// The seed is the low 16 bits of the calendar seconds: starts 65,536 s
// apart play the same colours, starts one second apart do not.
TEST(GameScenario, SeedIsTheLowSixteenBitsOfTheClock) {
  if (!game_test::ArtReady()) GTEST_SKIP() << "GLINTER.DAT not built";
  // Every call gets its own folder, machine and bot, so the start time is the only difference
  // between games. The sequences are returned by value because the bot ends with the call.
  auto colours = [](const std::string& start) {
    TempFolder folder;
    folder.Write("GLINTER.NHS", game_test::UnbeatableTable());
    TestMachine m(game_test::GameScript(start));
    Bot bot(m, game_test::MissAtStep(6));
    m.Run([] {
      init();
      GlinterGame(1, 3, 2, 0);
    });
    return bot.playbacks();
  };
  const auto base = colours("2026-12-15T21:30:00");
  // Three turns must have been recorded; otherwise two empty results would pass as equal.
  ASSERT_EQ(base.size(), 3u);
  // 65,536 s = 18 h 12 min 16 s.
  EXPECT_EQ(colours("2026-12-16T15:42:16"), base);
  EXPECT_NE(colours("2026-12-15T21:30:01"), base);
}

// The higher score meets the table first; equal scores both meet it,
// player 1 first. Both names enter here, in the order tested.
struct HighScoreCase {
  const char* name;
  // Missing at step 7 earns 1 + ... + 6 = 21 a turn and 63 in three turns; missing at step 8 earns
  // 28 a turn and 84 in all.
  int miss1, miss2;  // every turn of that player misses at this step
  std::vector<Prompt> names;
  // The whole file from the top entry down. Of two equal scores the one entered later stands
  // below, as ADA and BOB do with 63 each.
  std::vector<std::pair<std::string, unsigned>> table;
};

void PrintTo(const HighScoreCase& c, std::ostream* os) { *os << c.name; }

const HighScoreCase kHighScoreCases[] = {
    {"PlayerTwoHigher",
     7,
     8,
     {N2, N1},
     {{"BARTHOLD QUENBY", 200},
      {"MORVEN TALISK", 150},
      {"ISOLDE FARQIN", 120},
      {"OSWIN DRAVELHOLM", 90},
      {"BOB", 84},
      {"ADA", 63}}},
    {"PlayerOneHigher",
     8,
     7,
     {N1, N2},
     {{"BARTHOLD QUENBY", 200},
      {"MORVEN TALISK", 150},
      {"ISOLDE FARQIN", 120},
      {"OSWIN DRAVELHOLM", 90},
      {"ADA", 84},
      {"BOB", 63}}},
    {"EqualScores",
     7,
     7,
     {N1, N2},
     {{"BARTHOLD QUENBY", 200},
      {"MORVEN TALISK", 150},
      {"ISOLDE FARQIN", 120},
      {"OSWIN DRAVELHOLM", 90},
      {"ADA", 63},
      {"BOB", 63}}},
};

class HighScoreOrder : public ::testing::TestWithParam<HighScoreCase> {};

TEST_P(HighScoreOrder, NamesAskedInOrder) {
  if (!game_test::ArtReady()) GTEST_SKIP() << "GLINTER.DAT not built";
  const HighScoreCase& c = GetParam();
  TempFolder folder;  // no table yet: the default one is created
  TestMachine m(game_test::GameScript());
  // The list goes by turn, not by player, and the turns alternate, so the two steps are
  // interleaved.
  Bot bot(m, game_test::MissAtStepByTurn(
                 {c.miss1, c.miss2, c.miss1, c.miss2, c.miss1, c.miss2}));
  ASSERT_EQ(m.Run([] {
    init();
    GlinterGame(2, 3, 2, 0);
  }),
            TestMachine::Ended::kReturned);
  // The first six prompts belong to the six turns; what follows is the name prompts and the
  // game-over prompt.
  std::vector<Prompt> after_turns(bot.prompts().begin() + 6,
                                  bot.prompts().end());
  std::vector<Prompt> expected = c.names;
  expected.push_back(GO);
  EXPECT_EQ(after_turns, expected);

  const std::vector<uint8_t> table = folder.Read("GLINTER.NHS");
  // Six entries of 19 bytes. The loop reads up to byte 113, so a shorter file must stop the test
  // here.
  ASSERT_EQ(table.size(), 114u);
  for (size_t entry = 0; entry < 6; ++entry) {
    const uint8_t* at = table.data() + entry * 19;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(at)),
              c.table[entry].first)
        << "entry " << entry + 1;
    // The score follows the 17-byte name field, low byte first: 200 is stored as 200, 0.
    EXPECT_EQ(at[17] | at[18] << 8, static_cast<int>(c.table[entry].second))
        << "entry " << entry + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Games, HighScoreOrder,
                         ::testing::ValuesIn(kHighScoreCases),
                         [](const auto& info) { return info.param.name; });

// A player who repeats a whole 98-colour sequence ends the turn as a
// finished one: no 99th colour, no buzz, and the game goes on.
TEST(GameScenario, FullSequenceEndsTheTurn) {
  if (!game_test::ArtReady()) GTEST_SKIP() << "GLINTER.DAT not built";
  TempFolder folder;
  folder.Write("GLINTER.NHS", game_test::UnbeatableTable());
  TestMachine m(
      game_test::GameScript("2026-12-15T21:30:00", 6.0 * 3600 * 1000));
  // A sequence ends at 98 colours, so step 99 never arrives and the first turn has no miss at all.
  // The other two turns miss at once and add no points.
  Bot bot(m, game_test::MissAtStepByTurn({99, 1, 1}));
  ASSERT_EQ(m.Run([] {
    init();
    GlinterGame(1, 3, 1, 0);
  }),
            TestMachine::Ended::kReturned);
  ASSERT_EQ(bot.playbacks().size(), 3u);
  EXPECT_EQ(bot.playbacks()[0].size(), 98u);
  // All steps from 1 to 98 are completed, which gives 1 + 2 + ... + 98 = 4,851.
  EXPECT_EQ(bot.points(1), 98 * 99 / 2);
  EXPECT_EQ(bot.prompts(), (std::vector<Prompt>{P1, P1, P1, GO}));
  // Only the two misses of the later turns buzz.
  EXPECT_EQ(m.Events("tone 450").size(), 2u);
  EXPECT_EQ(game_test::Cut(m.machine().frame(), game_test::ScoreArea(1)),
            game_test::ExpectedScore(4851, 1));
}

}  // namespace
