/*
 * Switches the display into the VGA mode and back to text.
 */
#include "machine/video.h"
#include "shell/platform.h"

void init() { pc::SetVideoMode(pc::kModeVga); }

void deinit() { pc::SetVideoMode(pc::kModeText); }
