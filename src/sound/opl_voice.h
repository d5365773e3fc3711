// The OPL2 FM voice on channel 1 (FOUND388, SB1INIT, SB-ONE).
#pragma once

// Probes the chip at 0x388 with its timer test and writes the two console
// lines. 1 when it answered, else 0.
int SBFound();

// Loads the tone instrument into channel 1 (ten register writes, 1 ms
// busy pause after each port write).
void SBChannelOneInit();

// Strikes one note: F-number 256 + (note & 0xFF) in block 4, key on about
// 20 ms; returns after about 50 ms with the key off.
void SBOne(int note);
