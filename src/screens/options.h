// The options screen, where games start.
#pragma once

// Called by MenuScreen for Play. Draws the Option picture with the three
// settings' buttons, shows the cursor and takes clicks (X at the press, Y
// after the release) until one lands on MENU. A click on a setting's button
// sets Players, Speed or Sound (the program-wide settings) and redraws that
// row; the FM button is taken only when SBAddress > 0 (a chip answered at
// start-up). START hides the cursor, runs a whole game (GlinterGame) with
// the settings and SBAddress, and rebuilds the screen when it returns.
// Returns with the cursor hidden; the settings are saved at shutdown.
void FindOption(int SBAddress);
