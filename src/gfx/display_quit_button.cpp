// DisplayQuitButton (module FL-QUIT): the menu's tall Quit button, pressed.
#include "gfx/frame_span.h"
#include "gfx/pair_lines.h"
#include "gfx/widgets.h"

void DisplayQuitButton() {
  int pos = 0;
  for (int y = 62; y <= 155; ++y) {
    pos = ReadPCXQuitButtonLine(pc::VideoMemory() + y * gfx::kScreenWidth + 236,
                                pos);
  }
}
