#include "program/run_game.h"

#include <string>

#include "machine/core/program_end.h"
#include "program/glinter2.h"

namespace program {

int RunGame(pc::Machine& machine) {
  try {
    const int status = GlinterMain();
    machine.Trace("exit " + std::to_string(status));
    return status;
  } catch (const pc::ProgramEnd& end) {
    if (end.by_script_end) return 0;
    if (!end.by_user) return end.status;
  }
  // The window was closed or a signal came: leave as the menu's Quit does.
  try {
    GlinterShutdownAfterClose();
  } catch (const pc::ProgramEnd&) {
  }
  machine.Trace("exit 0");
  return 0;
}

}  // namespace program
