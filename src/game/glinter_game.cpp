#include "game/glinter_game.h"

#include <cstdint>

#include "game/color_pads.h"
#include "game/flashes.h"
#include "game/random_color.h"
#include "game/sound_mode.h"
#include "game/user_input.h"
#include "gfx/screen_pictures.h"
#include "gfx/widgets.h"
#include "machine/core/clock.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "scores/high_scores.h"
#include "sound/tones.h"

namespace {

// A sequence: byte k is position k; byte 0 is unused, so 98 colours fit.
constexpr int kSequenceBytes = 99;
constexpr int kLongestRun = kSequenceBytes - 1;

// UserInput's answer for a confirmed quit.
constexpr int kQuit = 1;

// Status words.
constexpr int kPause = 1;
constexpr int kWait = 2;
constexpr int kReady = 3;

// The pause between the prompt (or the last echo) and the playback: 19
// ticks, about 1.04 s.
constexpr int kStepPause = 19;

// The state of one game that a turn reads and changes.
struct GameState {
  int Speed;
  int Sound;
  int SBAddress;
  int Round = 1;
  int Run = 0;
  // The last answer of UserInput. It outlives the turn it was given in:
  // the round loop reads it to skip player 2 and the remaining rounds
  // after a quit.
  int Choice = 0;
};

// The buzz of a wrong colour, by sound mode. The speaker sweep falls from
// 500 Hz to 100 Hz in steps of 50, four ticks a tone (about 2 s).
void SoundWrongAnswer(int Sound, int SBAddress) {
  if (Sound == kSoundSpeaker) {
    for (int Drop = 500; Drop >= 100; Drop -= 50) {
      ToneOn(Drop);
      Delay(4);
    }
    ToneOff();
  } else if (Sound == kSoundFm) {
    WrongResponse(SBAddress);
  }
}

// One turn of Player (1 or 2): steps of a growing Sequence until a miss
// or a quit.
void PlayTurn(GameState& game, int Player, uint8_t* Sequence, uint16_t& score,
              ImageData prompt) {
  int Flag;
  do {
    Flag = 0;
    DisplayStatus(kPause);
    // At every step, though it has not changed: the game's own repeat.
    DisplayPlayerMain(Player);
    if (game.Run == 0) {
      // The prompt only at the first step of the turn.
      DisplayPrompt(prompt);
      WaitClick();
      DisplayGreyBar();
      DisplayDarkPads();
    }
    Delay(kStepPause);
    DisplayStatus(kWait);

    const int Color = GetNumber();
    ++game.Run;
    Sequence[game.Run] = static_cast<uint8_t>(Color);
    FlashColor(game.Speed, Sequence, game.Run, game.Sound, game.SBAddress);
    DisplayRun(game.Run);
    DisplayStatus(kReady);

    for (int Game = 1; Game <= game.Run; ++Game) {
      game.Choice = UserInput();
      if (game.Choice == kQuit) {
        game.Round = 3;
        Flag = 1;
        break;
      }
      if (game.Choice != Sequence[Game]) {
        SoundWrongAnswer(game.Sound, game.SBAddress);
        FlashRightColor(Sequence[Game]);
        Flag = 1;
        break;
      }
      ++score;
      DisplayScore(score, Player);
      FlashChosenColor(game.Choice, game.Sound, game.SBAddress, game.Speed);
    }
    // A sequence holds 98 colours. A player who repeats all 98 has
    // finished the turn: it ends here, silently (no buzz and no blink, as
    // nothing was missed), instead of writing a 99th colour past the end.
    if (game.Run == kLongestRun) Flag = 1;
  } while (Flag != 1);
}

// Offers one player's final score to the high-score table; a qualifying
// player types a name over that player's prompt picture.
void TestHighScore(uint16_t score, ImageData name_prompt) {
  if (CheckHighScores(score) == 1) WriteHighScores(name_prompt, score);
}

}  // namespace

void GlinterGame(int Players, int Speed, int Sound, int SBAddress) {
  uint8_t Player1Sequence[kSequenceBytes] = {};
  uint8_t Player2Sequence[kSequenceBytes] = {};
  uint16_t Player1Score = 0;
  uint16_t Player2Score = 0;
  GameState game{Speed, Sound, SBAddress};

  SeedRandom(static_cast<unsigned>(pc::CalendarSeconds() & 0xFFFF));

  DisplayPanel(MainScreen);
  DisplayDarkPads();
  // The score displays are first drawn at each player's first point.

  game.Round = 1;
  do {
    DisplayRound(game.Round);
    for (int Turns = 1; Turns <= Players; ++Turns) {
      // Also on the passes that a quit skips: the run shows 00.
      game.Run = 0;
      DisplayRun(0);
      if (Turns == 1) {
        PlayTurn(game, 1, Player1Sequence, Player1Score, PlayerPrompt1);
      } else if (Turns == 2 && game.Choice != kQuit) {
        PlayTurn(game, 2, Player2Sequence, Player2Score, PlayerPrompt2);
      }
    }
    // A quit set Round to 3 inside the turn; 4 ends the game all the same.
    ++game.Round;
    if (game.Choice == kQuit) game.Round = 4;
  } while (game.Round <= 3);

  // The higher score is offered first, so that the lower one meets the
  // table as the first entry left it. Equal scores: player 1 first.
  if (Player1Score > Player2Score) {
    TestHighScore(Player1Score, PlayerHS1);
    TestHighScore(Player2Score, PlayerHS2);
  } else if (Player2Score > Player1Score) {
    TestHighScore(Player2Score, PlayerHS2);
    TestHighScore(Player1Score, PlayerHS1);
  } else {
    TestHighScore(Player1Score, PlayerHS1);
    TestHighScore(Player2Score, PlayerHS2);
  }

  DisplayPrompt(GameOver);
  WaitClick();
}
