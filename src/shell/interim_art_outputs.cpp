// Interim art outputs until the art builder lands (the art work replaces
// this file with generated sources).
#include "gfx/tiles.h"
#include "shell/resources.h"

const int kResourceBlockSizes[kResourceBlockCount] = {};
const ImageData A_Shine1, A_Shine2, A_Shine3, S_Shine1, S_Shine2, S_Shine3,
    C_Shine1, C_Shine2, C_Shine3, E_Shine1, E_Shine2, E_Shine3, L_Shine1,
    L_Shine2, L_Shine3, O_Shine1, O_Shine2, O_Shine3, N_Shine1, N_Shine2,
    N_Shine3, I_Shine1, I_Shine2, I_Shine3;
