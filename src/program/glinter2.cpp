// GLINTER2: start-up in text mode, the intro and menu loop, shutdown.
#include "program/glinter2.h"

#include "machine/core/console.h"
#include "machine/core/dos_files.h"
#include "machine/core/opl2_registers.h"
#include "machine/core/program_end.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/settings.h"
#include "scores/high_scores.h"
#include "screens/intro.h"
#include "screens/menu.h"
#include "sound/opl_voice.h"

namespace {

// The MenuScreen result that ends the loop in GlinterMain; any other result shows the menu again.
constexpr int kMenuQuit = 5;

void CheckForVga() {
  pc::StdoutWrite("Checking for VGA....");
  if (FindVGA() != 1) {
    pc::StdoutWrite("\n\nSorry, VGA is required to play Glinter...");
    pc::ExitProgram(0);
  }
  pc::ConsoleGotoXY(1, 3);
  pc::ConsoleSetTextColor(3);
  pc::ConsoleWrite("VGA Detected... ");
}

void CheckForMouse() {
  pc::ConsoleSetTextColor(9);
  pc::ConsoleGotoXY(1, 5);
  pc::ConsoleWrite("Checking for Mouse...");
  pc::ConsoleSetTextColor(3);
  // Here -1 is the result that means a mouse is present, so every other value, 0 included, ends
  // the program.
  if (InitMouse() != -1) {
    pc::ConsoleClear();
    pc::ConsoleGotoXY(1, 1);
    pc::ConsoleWrite("Sorry, This Program Requires A Mouse.");
    pc::ExitProgram(0);
  }
  pc::ConsoleGotoXY(1, 7);
  pc::ConsoleWrite("Mouse detected...");
  pc::ConsoleSetTextColor(11);
}

}  // namespace

int GlinterMain() {
  pc::ConsoleClear();
  CheckForVga();
  CheckForMouse();
  LoadResources();
  // What a replacement killed halfway left behind in the game's folder.
  pc::RemoveStrayTemporaries(
      {kSettingsFileName, kGameTableName, kSecondTableName});
  // Runs after LoadResources, so a start that ends on a bad GLINTER.DAT has not yet read or
  // created the settings file.
  LoadSettings();
  // Stays 0 when no card is found, and the intro and the menu are then handed 0 in place of the
  // port.
  int SBAddress = 0;
  if (SBFound() == 1) {
    SBAddress = pc::kOplIndexPort;
    SBChannelOneInit();
  }
  pc::ConsoleGotoXY(1, 15);
  pc::ConsoleWrite("Click mouse button to begin Glinter!");
  WaitClickCredit();

  init();
  Introduction(SBAddress);
  while (MenuScreen(SBAddress) != kMenuQuit) {
  }

  SaveSettings();
  deinit();
  Delay(1);
  return 0;
}

void GlinterShutdownAfterClose() {
  // A close before LoadSettings has run finds only the built-in defaults in the globals; saving
  // then would replace the player's stored settings with them.
  if (SettingsLoaded()) SaveSettings();
  deinit();
}
