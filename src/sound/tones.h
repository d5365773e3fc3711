// The PC-speaker tone operations and the colour tone table.
#pragma once

// Tone on at hz (18 Hz or less leaves the speaker as it was) / tone off.
void ToneOn(int hz);
void ToneOff();

// Colour codes 2 blue, 3 red, 4 yellow, 5 green. Speaker Hz and FM note of
// a colour; 0 for any other code.
int ColorSpeakerHz(int color_code);
int ColorFmNote(int color_code);

// The FM buzz of a miss on channel 1 through Address/Address+1; returns at
// once when Address is 0.
void WrongResponse(int Address);
