// The options screen: the three settings and the start and exit areas.
// Games start here and come back here.
#include "screens/options.h"

#include <optional>

#include "game/glinter_game.h"
#include "gfx/hit_areas.h"
#include "gfx/option_widgets.h"
#include "gfx/pcx.h"
#include "gfx/screen_pictures.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/settings.h"
#include "screens/frame_click.h"

namespace {

void DrawOptionScreen() {
  DisplayPanel(Option);
  DisplayPlayer(Players);
  DisplaySpeed(Speed);
  DisplaySound(Sound);
}

// Sets a setting (also to the value it already has) and redraws its row
// with the cursor out of the way.
void Choose(int& setting, int value, void (*redraw)(int)) {
  setting = value;
  HideMouseCursor();
  redraw(value);
  ShowMouseCursor();
}

}  // namespace

void FindOption(int SBAddress) {
  using namespace option_areas;
  DrawOptionScreen();
  ShowMouseCursor();
  int Flag = 0;
  while (Flag != 1) {
    const std::optional<ClickPoint> click =
        ClickInFrame(kFrame, ReadY::kAfterRelease);
    if (!click) continue;
    const auto [x, y] = *click;

    if (kOnePlayer.Contains(x, y)) {
      Choose(Players, 1, DisplayPlayer);
    } else if (kTwoPlayers.Contains(x, y)) {
      Choose(Players, 2, DisplayPlayer);
    } else if (kPace3.Contains(x, y)) {
      Choose(Speed, 3, DisplaySpeed);
    } else if (kPace6.Contains(x, y)) {
      Choose(Speed, 6, DisplaySpeed);
    } else if (kPace9.Contains(x, y)) {
      Choose(Speed, 9, DisplaySpeed);
    } else if (kStart.Contains(x, y)) {
      HideMouseCursor();
      GlinterGame(Players, Speed, Sound, SBAddress);
      DrawOptionScreen();
      ShowMouseCursor();
    } else if (kExit.Contains(x, y)) {
      Flag = 1;
    } else if (kSpeaker.Contains(x, y)) {
      Choose(Sound, kSoundSpeaker, DisplaySound);
    } else if (kQuiet.Contains(x, y)) {
      Choose(Sound, kSoundQuiet, DisplaySound);
    } else if (kFmVoice.Contains(x, y) && SBAddress > 0) {
      Choose(Sound, kSoundFm, DisplaySound);
    }
  }
  HideMouseCursor();
}
