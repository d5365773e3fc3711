// The main menu: Play, Instructions, High scores and Quit, with the
// pressed-button pictures and the speaker's click tones.
#include "screens/menu.h"

#include "gfx/pcx.h"
#include "gfx/widgets.h"
#include "screens/hit_areas.h"
#include "screens/instructions.h"
#include "screens/options.h"
#include "scores/high_scores.h"
#include "platform/platform.h"
#include "platform/resources.h"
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

void DrawMenu() { DisplayPCX2(Menu, 40, 160, 40, 240); }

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
  DisplayPCX2(HighScore1, 40, 160, 40, 240);
  DisplayNormalScores(1);
  WaitClick();
  Delay(1);
  DisplayPCX2(HighScore2, 40, 160, 40, 240);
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
    while (MButton() != 1) {
    }
    const int x = XButton();
    if (x < areas::kFrame.x1 || x > areas::kFrame.x2) continue;
    const int y = YButton();
    if (y < areas::kFrame.y1 || y > areas::kFrame.y2) continue;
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
      DisplayPCX2(PlayButton, 62, 84, 45, 188);
      HumWhileHeld();
      ToneOn(kReleaseHz);
      DrawMenu();
      Delay(1);
      ToneOff();
      FindOption(SBAddress);
      break;
    case kChooseInstructions:
      DisplayPCX2(InstructButton, 86, 108, 45, 188);
      HumWhileHeld();
      DrawMenu();
      ToneOn(kReleaseHz);
      Delay(1);
      ToneOff();
      EnterInstructions();
      break;
    case kChooseHighScores:
      DisplayPCX2(HSButton, 134, 156, 45, 188);
      HumWhileHeld();
      DrawMenu();
      ToneOn(kReleaseHz);
      Delay(1);
      ToneOff();
      ShowHighScorePages();
      break;
    case kChooseQuit:
      DisplayQuitButton();
      while (MButton() == 1) {
      }
      break;
  }
  return choice;
}
