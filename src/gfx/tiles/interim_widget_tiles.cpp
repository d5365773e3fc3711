// Interim empty tiles until the tile art lands (the graphics work replaces
// this file).
#include "gfx/tiles.h"

// With a size of 0, DisplayPCX returns at its first row (0 >= 0) and leaves the screen as it was.
// pad_tiles.cpp defines the same eight names, so a program can link just one of the two files.
const ImageData BlueOff, RedOff, YellowOff, GreenOff, BlueOn, RedOn, YellowOn,
    GreenOn;
// glyph_tiles.cpp defines these same names.
const ImageData LetterA, LetterB, LetterC, LetterD, LetterE, LetterF, LetterG,
    LetterH, LetterI, LetterJ, LetterK, LetterL, LetterM, LetterN, LetterO,
    LetterP, LetterQ, LetterR, LetterS, LetterT, LetterU, LetterV, LetterW,
    LetterX, LetterY, LetterZ, Space, Number0, Number1, Number2, Number3,
    Number4, Number5, Number6, Number7, Number8, Number9;
// These six are also defined in option_value_tiles.cpp.
const ImageData OneOn, TwoOn, ThreeOn, OneOff, TwoOff, ThreeOff;
const ImageData PCSoundOn, PCSoundOff, QuietOn, QuietOff, SBOneOn, SBOneOff;
const ImageData RoundOneOn, RoundOneOff, RoundTwoOn, RoundTwoOff, RoundThreeOn,
    RoundThreeOff;
const ImageData PlayerOneOn, PlayerOneOff, PlayerTwoOn, PlayerTwoOff;
const ImageData Pause, Wait, Ready;
const ImageData RunZero, RunOne, RunTwo, RunThree, RunFour, RunFive, RunSix,
    RunSeven, RunEight, RunNine;
const ImageData ScoreZero, ScoreOne, ScoreTwo, ScoreThree, ScoreFour,
    ScoreFive, ScoreSix, ScoreSeven, ScoreEight, ScoreNine;
// GreyBar is not defined here, as grey_bar_tile.cpp supplies it.
const ImageData QuitButton;
