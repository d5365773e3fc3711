// The three game settings and their file GLINT2_1.CFG.
#pragma once

#include "platform/setting_values.h"

extern int Speed;    // 3, 6 (default), 9: ticks a pad stays lit
extern int Players;  // the number of players, 1 (default) or 2
extern int Sound;    // 1 speaker (default), 2 quiet, 3 FM voice

constexpr const char* kSettingsFileName = "GLINT2_1.CFG";

// Called at start-up, after the pictures are read: reads the file, or
// creates it with the defaults (6, 1, 1). A missing or illegal value
// falls back to its default.
void LoadSettings();

// Called on the way out (the menu's Quit, or a close once the settings
// were read): writes the three bytes back (atomically).
void SaveSettings();

// True once LoadSettings has run (a close after that saves them).
bool SettingsLoaded();
