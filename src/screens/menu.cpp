// The main menu: Play, Instructions, High scores and Quit, with the
// pressed-button pictures and the speaker's click tones.
#include "screens/menu.h"

#include <optional>

#include "gfx/hit_areas.h"
#include "gfx/screen_pictures.h"
#include "gfx/widgets.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "scores/high_scores.h"
#include "screens/frame_click.h"
#include "screens/instructions.h"
#include "screens/options.h"
#include "sound/tones.h"

namespace {

// The choice numbers.
constexpr int kChoosePlay = 1;
constexpr int kChooseInstructions = 2;
constexpr int kChooseHighScores = 4;
constexpr int kChooseQuit = 5;

// The click feedback always uses the speaker, in every sound mode.
constexpr int kHeldHz = 100;
constexpr int kReleaseHz = 300;

void DrawMenu() { DisplayPanel(Menu); }

// The hum while the button stays down. The tone is switched on at every
// poll, so even a click released before the first poll hums once.
void HumWhileHeld() {
  int b;
  do {
    b = MButton();
    ToneOn(kHeldHz);
  } while (b == 1);
}

void ShowHighScorePages() {
  DisplayPanel(HighScore1);
  DisplayNormalScores(1);
  WaitClick();
  Delay(1);  // after the click here, before it below: the game's own order
  DisplayPanel(HighScore2);
  DisplayNormalScores(2);
  Delay(1);
  WaitClick();
}

}  // namespace

// Returns the button under a press of the left button alone. The release
// is left to the caller; a press held while the mouse moves counts again
// at every poll, so dragging onto a button selects it.
int MainMouseScreen() {
  namespace areas = menu_areas;
  int choice = 0;
  while (choice < 1 || choice > 5) {
    const std::optional<ClickPoint> click =
        ClickInFrame(areas::kFrame, ReadY::kAtPress);
    if (!click) continue;
    const auto [x, y] = *click;
    // The tall Quit button first: it takes every Y of the frame.
    if (areas::kQuit.Contains(x, y)) {
      choice = kChooseQuit;
    } else if (areas::kPlay.Contains(x, y)) {
      choice = kChoosePlay;
    } else if (areas::kInstructions.Contains(x, y)) {
      choice = kChooseInstructions;
    } else if (areas::kHighScores.Contains(x, y)) {
      choice = kChooseHighScores;
    }
  }
  return choice;
}

int MenuScreen(int SBAddress) {
  Delay(1);
  DrawMenu();
  ShowMouseCursor();
  const int choice = MainMouseScreen();
  // Hidden for the rest of the pass; the screens below show it when they
  // wait for a click.
  HideMouseCursor();

  switch (choice) {
    case kChoosePlay:
      DisplayPictureIn(PlayButton, layout::kPlayButton);
      HumWhileHeld();
      // The blip before the redraw (after it below): the game's own order.
      ToneOn(kReleaseHz);
      DrawMenu();
      Delay(1);
      ToneOff();
      FindOption(SBAddress);
      break;
    case kChooseInstructions:
      DisplayPictureIn(InstructButton, layout::kInstructionsButton);
      HumWhileHeld();
      DrawMenu();
      // The blip after the redraw (before it for Play): the game's own order.
      ToneOn(kReleaseHz);
      Delay(1);
      ToneOff();
      EnterInstructions();
      break;
    case kChooseHighScores:
      DisplayPictureIn(HSButton, layout::kHighScoresButton);
      HumWhileHeld();
      DrawMenu();
      // The blip after the redraw (before it for Play): the game's own order.
      ToneOn(kReleaseHz);
      Delay(1);
      ToneOff();
      ShowHighScorePages();
      break;
    case kChooseQuit:
      DisplayQuitButton();
      WaitLeftRelease();
      break;
  }
  return choice;
}
