// Interim until the screens work lands.
#include "screens/intro.h"

void Introduction(int) {}
void IntroMusic(int) {}
