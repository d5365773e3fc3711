// DisplayQuitButton (module FL-QUIT): the menu's tall Quit button, pressed.
#include "gfx/pair_lines.h"
#include "gfx/screen_layout.h"
#include "gfx/widgets.h"
#include "machine/core/machine_facts.h"
#include "machine/core/video.h"

void DisplayQuitButton() {
  constexpr layout::PixelBox kButton = layout::kQuitButton;
  int pos = 0;
  for (int y = kButton.top; y <= kButton.bottom(); ++y) {
    pos = ReadPCXQuitButtonLine(
        pc::VideoMemory() + y * pc::kScreenWidth + kButton.left, pos);
  }
}
