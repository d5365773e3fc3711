// One whole game (Part of the game module).
#pragma once

void GlinterGame(int Player, int Speed, int Sound, int SBAddress);
