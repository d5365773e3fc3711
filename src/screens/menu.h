// The main menu: Play, Instructions, High scores and Quit.
#pragma once

// One pass of the main menu, called again and again by the program's top
// (GlinterMain) until it returns Quit. Draws the Menu picture, shows the
// cursor and waits for a press on a button (MainMouseScreen), then hides
// the cursor. Play, Instructions and High scores draw their pressed button,
// hum 100 Hz on the speaker while it is held and blip 300 Hz on release,
// then run the options screen (FindOption, with games started from it),
// the instructions pager (EnterInstructions) or the two listings (each until
// a click). Quit draws the pressed Quit button and waits for the release.
// Returns the choice: 1 Play, 2 Instructions, 4 High scores or 5 Quit.
int MenuScreen(int SBAddress);

// Busy-waits for a press of the left button alone on one of the menu's
// buttons and returns its choice number (as MenuScreen's). The release is
// left to the caller; a press held while the mouse moves counts again at
// every poll, so dragging onto a button selects it. Draws nothing.
int MainMouseScreen();
