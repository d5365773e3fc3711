// The tiles and palettes compiled into the program (gfx/tiles).
#pragma once

#include <cstdint>

#include "platform/image.h"

// Palettes: 256 x (R, G, B), 6-bit. Palette2 is the copy the splash fade
// spends.
extern const uint8_t Palette1[768];
extern uint8_t Palette2[768];
extern const uint8_t PaletteOff[768];

// Pads, raw 41 wide x 42 rows (41 drawn).
extern const ImageData BlueOff, RedOff, YellowOff, GreenOff;
extern const ImageData BlueOn, RedOn, YellowOn, GreenOn;

// Logo shine, raw 7x7 (6 rows drawn); cut from the splash by the art
// builder.
extern const ImageData A_Shine1, A_Shine2, A_Shine3, S_Shine1, S_Shine2,
    S_Shine3, C_Shine1, C_Shine2, C_Shine3, E_Shine1, E_Shine2, E_Shine3,
    L_Shine1, L_Shine2, L_Shine3, O_Shine1, O_Shine2, O_Shine3, N_Shine1,
    N_Shine2, N_Shine3, I_Shine1, I_Shine2, I_Shine3;

// Letter and digit glyphs, raw 5x5, ink 35 on 228.
extern const ImageData LetterA, LetterB, LetterC, LetterD, LetterE, LetterF,
    LetterG, LetterH, LetterI, LetterJ, LetterK, LetterL, LetterM, LetterN,
    LetterO, LetterP, LetterQ, LetterR, LetterS, LetterT, LetterU, LetterV,
    LetterW, LetterX, LetterY, LetterZ, Space, Number0, Number1, Number2,
    Number3, Number4, Number5, Number6, Number7, Number8, Number9;

// Pair-encoded widget tiles.
extern const ImageData OneOn, TwoOn, ThreeOn, OneOff, TwoOff, ThreeOff;
extern const ImageData PCSoundOn, PCSoundOff, QuietOn, QuietOff, SBOneOn,
    SBOneOff;
extern const ImageData RoundOneOn, RoundOneOff, RoundTwoOn, RoundTwoOff,
    RoundThreeOn, RoundThreeOff;
extern const ImageData PlayerOneOn, PlayerOneOff, PlayerTwoOn, PlayerTwoOff;
extern const ImageData Pause, Wait, Ready;
extern const ImageData RunZero, RunOne, RunTwo, RunThree, RunFour, RunFive,
    RunSix, RunSeven, RunEight, RunNine;
extern const ImageData ScoreZero, ScoreOne, ScoreTwo, ScoreThree, ScoreFour,
    ScoreFive, ScoreSix, ScoreSeven, ScoreEight, ScoreNine;
extern const ImageData QuitButton;
extern const ImageData GreyBar;
