// FINDVGA: video BIOS function 1Ah/00h (read display combination code).
// The display code is 8 (VGA with analogue colour display) when our host
// can show the game: a window can be opened, or a script says so.
#include "machine/core/video.h"
#include "platform/platform.h"

int FindVGA() { return pc::DisplayPresent() ? 1 : 0; }
