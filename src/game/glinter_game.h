// One whole game: three rounds, one turn a player each round.
#pragma once

// Called by the options screen's START with the settings (Players 1 or
// 2, Speed 3/6/9 ticks, Sound 1 speaker / 2 quiet / 3 FM) and
// SBAddress (the chip's index port, or 0). Seeds the random colours from
// the calendar clock, draws the game screen with its pads dark, and plays
// the rounds: each turn waits for a click on the player's prompt, then
// plays and reads back ever longer sequences until a miss (buzz and blink)
// or a confirmed quit (Esc, then Y), which ends the game. Then offers each
// player's score to the high-score table, the higher first (name entry and
// a rewritten GLINTER.NHS for a qualifying player), shows game over and
// waits for a click. The cursor stays hidden; the caller redraws its
// screen afterwards.
void GlinterGame(int Players, int Speed, int Sound, int SBAddress);
