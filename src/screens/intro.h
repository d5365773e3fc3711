// The intro: the company splash, the title with its tune, the author screen.
#pragma once

// Called once by the program's top, in mode 13h with the cursor hidden,
// after the start-up click. Shows the splash with its shining logo and fades
// it out (spending Palette2), builds the title screen with the four pads
// dark, waits for the next second of the time of day, plays IntroMusic,
// waits for a click (a lowercase e typed meanwhile prints the credit line),
// then shows the author screen and waits for another such click. Frees the
// four intro pictures as it is done with them.
void Introduction(int SBAddress);

// The title tune: seven steps over the title screen's pads, each lit for 2
// ticks and dark for 2. Called by Introduction. Plays on the FM voice
// whenever a chip answered at start-up (SBAddress > 1), else on the
// speaker, whatever the Sound setting; the speaker is off on return.
void IntroMusic(int SBAddress);
