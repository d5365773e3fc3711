// Interim until the screens work lands.
#include "screens/menu.h"

#include "shell/platform.h"

int MenuScreen(int) {
  WaitClick();
  return 5;
}
int MainMouseScreen() { return 5; }
