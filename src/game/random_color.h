// RANDOM: the random colours of the game, from a generator of its own so
// that a seed draws the same colours on every host.
#pragma once

// Called by GlinterGame at its start with the calendar seconds' low 16
// bits.
void SeedRandom(unsigned seed);

// The next value of the generator, 0..32767 (the C standard's reference
// generator).
int NextRandom();

// Called by GlinterGame at each step: the next random colour code, 2..5.
int GetNumber();
