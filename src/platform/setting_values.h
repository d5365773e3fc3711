// The values the three game settings take where the program names them:
// the sound modes, and the settings a new GLINT2_1.CFG is created with
// (also what a missing or illegal byte of the file falls back to).
#pragma once

// The sound modes, as the Sound setting holds them.
constexpr int kSoundSpeaker = 1;
constexpr int kSoundQuiet = 2;
constexpr int kSoundFm = 3;

constexpr int kDefaultSpeed = 6;    // ticks a pad stays lit
constexpr int kDefaultPlayers = 1;  // one player
constexpr int kDefaultSound = kSoundSpeaker;
