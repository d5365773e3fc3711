// The player's answer during play.
#pragma once

// Called by GlinterGame for each colour the player must repeat. Drops the
// keys typed during the playback or the echo, then busy-waits on the
// keyboard for the keys 1 to 4 of the main row (returned as their colour
// codes 2 to 5) or Esc; other keys are ignored. Esc shows the quit prompt
// over the pads and waits for Y or N; either takes the prompt off again
// (grey bar and dark pads), then Y returns 1 (a confirmed quit) and N waits
// for an answer afresh.
int UserInput();
