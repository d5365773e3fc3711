#pragma once

// One pass of the main menu; returns 1 Play, 2 Instructions, 4 High
// scores or 5 Quit.
int MenuScreen(int SBAddress);
int MainMouseScreen();
