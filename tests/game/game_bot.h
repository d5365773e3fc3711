// A test player for whole games: it watches the picture as a person does
// (which pad lights up, what the status word says, which prompt covers the
// pads), remembers the colours of each playback and keys them back after a
// human pause, clicks the prompts away and types a name when asked. What it
// does at each answer comes from a plan, so that tests can make it miss,
// quit, refuse to quit or type in odd ways.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gfx/screen_layout.h"
#include "machine/core/machine.h"
#include "support/test_machine.h"

namespace game_test {

struct Rect {
  int x, y, w, h;
};
using Pixels = std::vector<uint8_t>;

Pixels Cut(const uint8_t* frame, Rect r);

// Draws with `draw` on a blank frame of the installed machine and returns
// rectangle r of it; the frame is left as it was.
Pixels DrawAndCut(const std::function<void()>& draw, Rect r);

// Loads GLINTER.DAT once for the whole test program. False when the art is
// not built (the game tests then skip).
bool ArtReady();

constexpr Rect RectOf(const layout::PixelBox& b) {
  return {b.left, b.top, b.width, b.height};
}

// Rectangles of the game screen.
constexpr Rect kPromptArea = RectOf(layout::kPromptStrip);
constexpr Rect kStatusArea = RectOf(layout::kStatus);
constexpr Rect kRunArea{
    layout::kRunTensLeft, layout::kRunTop,
    layout::kRunUnitsLeft + layout::kRunSide - layout::kRunTensLeft,
    layout::kRunSide};
constexpr Rect kRoundArea{
    layout::kRoundLeft, layout::kRoundTops[0], layout::kRoundSide,
    layout::kRoundTops[2] + layout::kRoundSide - layout::kRoundTops[0]};
constexpr Rect kPlayerArea{
    layout::kPlayerPlateLeft, layout::kPlayerPlateTops[0],
    layout::kPlayerPlateWidth,
    layout::kPlayerPlateTops[1] + layout::kPlayerPlateRows -
        layout::kPlayerPlateTops[0]};
Rect ScoreArea(int player);  // the seven places of that player's score
Rect PadArea(int colour);    // 2..5

// What a player sees on the game screen.
enum class Prompt {
  kNone,
  kPlayer1,
  kPlayer2,
  kQuit,
  kGameOver,
  kName1,
  kName2
};
struct View {
  int status = 0;  // 1 Pause, 2 Wait, 3 Ready, 0 none of them
  int lit = 0;     // the colour code of the lit pad, 0 when all are dark
  Prompt prompt = Prompt::kNone;
};
View Look(const uint8_t* frame);

// The score area as it must look for `points` (0: never drawn, only the
// background), and the run area for `run`.
Pixels ExpectedScore(unsigned points, int player);
Pixels ExpectedRun(int run);
Pixels ExpectedRound(int round);
Pixels ExpectedPlayer(int player);

// One answer the player is about to give.
struct Moment {
  int turn;      // 1 for the game's first turn, counting both players
  int player;    // 1 or 2
  int step;      // the sequence length of this step
  int position;  // 1..step
  int attempt;   // 2 after a refused quit at this position, ...
  int due;       // the colour code that was played at this position
};

enum class Move {
  kRight,            // the due key
  kWrong,            // another colour's key
  kShiftRight,       // the due key with Shift held (another character code)
  kKeypadThenRight,  // a keypad digit first, then the due key
  kQuitYes,          // Esc, then Y
  kQuitNo,           // Esc, a stray Esc and digit, then N
};
using Plan = std::function<Move(const Moment&)>;

// Plans: right answers until step `miss_step` of each turn, whose first
// colour is missed (a miss at step 1 scores nothing that turn).
Plan MissAtStep(int miss_step);
Plan MissAtStepByTurn(std::vector<int> miss_steps);  // by turn, last repeats

struct BotOptions {
  int reaction_ms = 200;
  // Types a wrong key while each playback is running.
  bool type_during_playback = false;
  // Name typed at a name entry, by player.
  std::string names[2] = {"ADA", "BOB"};
};

class Bot {
 public:
  Bot(testing_support::TestMachine& m, Plan plan, BotOptions options = {});

  // Points the bot knows it scored, by player (1, 2).
  int points(int player) const { return points_[player - 1]; }
  // Every prompt seen, in order (each appearance once).
  const std::vector<Prompt>& prompts() const { return prompts_; }
  // Colours played in each step, by turn.
  const std::vector<std::vector<int>>& playbacks() const { return playbacks_; }
  int shifted_blue_keys() const { return shifted_blue_; }
  int quit_prompts_answered_no() const { return refused_quits_; }
  // Every input the bot gave, in time order, for a replay script.
  const std::vector<pc::InputEvent>& inputs() const { return inputs_; }

 private:
  void OnIdle(pc::Machine& machine, int64_t now_ns);
  void Give(pc::Machine& machine, const pc::InputEvent& event);
  void Key(pc::Machine& machine, int64_t t_ns, int scan, int character = -1);
  void Click(pc::Machine& machine, int64_t t_ns);
  void Answer(pc::Machine& machine, int64_t now_ns);

  Plan plan_;
  BotOptions options_;
  Prompt last_prompt_ = Prompt::kNone;
  int last_status_ = 0;
  int last_lit_ = 0;
  int turn_ = 0;
  int player_ = 0;
  int step_ = 0;
  std::vector<int> observed_;
  int position_ = 0;  // answers given in this step
  int attempt_ = 1;
  bool step_over_ = false;
  int quit_answer_ = 0;  // scan of Y or N to give on the quit prompt
  bool typed_in_playback_ = false;
  int points_[2] = {0, 0};
  std::vector<Prompt> prompts_;
  std::vector<std::vector<int>> playbacks_;
  int shifted_blue_ = 0;
  int refused_quits_ = 0;
  std::vector<pc::InputEvent> inputs_;
};

// Forwards the trace to the test machine and notes what the picture showed
// at each frame line, for timing checks.
class FrameWatch : public pc::TraceSink {
 public:
  explicit FrameWatch(testing_support::TestMachine& m);
  void Event(int64_t t_ns, const char* text) override;

  struct Shown {
    double ms;
    View view;
  };
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  testing_support::TestMachine& m_;
  std::vector<Shown> shown_;
};

// A table of six entries that no game score reaches, so that no name entry
// interrupts a game.
std::vector<uint8_t> UnbeatableTable();

// The replay script of a test game: a start time and an end far ahead.
std::string GameScript(const std::string& start = "2026-12-15T21:30:00",
                       double end_ms = 4.0 * 3600 * 1000);

}  // namespace game_test
