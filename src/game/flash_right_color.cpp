#include "game/color_pads.h"
#include "game/flashes.h"
#include "platform/platform.h"
#include "sound/opl_voice.h"

// Shows the colour that was due after a wrong key: four silent blinks of
// two ticks lit, two dark (about 0.9 s).
void FlashRightColor(int Color) {
  // The FM buzz of a miss leaves channel 1 with its own instrument. This
  // flash always follows a miss, so it puts the tone instrument back,
  // whatever the sound mode, before the next note can sound.
  SBChannelOneInit();
  if (!FindColorPad(Color)) return;
  for (int blink = 0; blink < 4; ++blink) {
    DisplayPadLit(Color);
    Delay(2);
    DisplayPadDark(Color);
    Delay(2);
  }
}
