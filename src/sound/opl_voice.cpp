// Interim until the sound work lands.
#include "sound/opl_voice.h"

int SBFound() { return 0; }
void SBChannelOneInit() {}
void SBOne(int) {}
