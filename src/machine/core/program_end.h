// Ending the program, as DOS exit() did, from anywhere in the game.
#pragma once

namespace pc {

// Thrown to unwind the game back to the entry point.
struct ProgramEnd {
  int status;
  bool by_user;  // window closed, a signal, or the script's close
  bool by_script_end;
};

// Ends the program with `status` (exit()). Never returns.
[[noreturn]] void ExitProgram(int status);

}  // namespace pc
