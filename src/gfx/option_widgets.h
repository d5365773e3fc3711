// Option-screen widgets (F-OPTION). Values other than the legal ones draw
// nothing.
#pragma once

void DisplayPlayer(int Players);  // 1, 2
void DisplaySpeed(int Speed);     // 3, 6, 9
void DisplaySound(int Sound);     // 1, 2, 3
