// RANDOM: the standard-library-style generator and the random colour.
#pragma once

void SeedRandom(unsigned seed);
int NextRandom();  // 0..32767
int GetNumber();   // a colour code 2..5
