/*
 * Switches the display into VGA graphics and back to text.
 */
#include "machine/core/video.h"
#include "platform/platform.h"

void init() { pc::SetVideoMode(pc::kModeVga); }

void deinit() { pc::SetVideoMode(pc::kModeText); }
