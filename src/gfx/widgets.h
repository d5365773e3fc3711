// Game-screen widgets (F-ROUNDS, F-PLAYER, F-STAT-D, F-D-RUN, F-SCORE,
// GREYBAR, FL-QUIT). Arguments outside their listed values draw nothing.
#pragma once

void DisplayRound(int Round);                   // 1..3
void DisplayPlayerMain(int PlayerMain);         // 1..2
void DisplayStatus(int Status);                 // 1 Pause, 2 Wait, 3 Ready
void DisplayRun(int Run);                       // 0..99, two digits
void DisplayScore(unsigned Score, int Player);  // 0..32767, player 1..2
void DisplayGreyBar();
void DisplayQuitButton();
