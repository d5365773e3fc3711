// The image decoders and blitters (modules F-D-PCX1, F-D-PCX2, F-PCX-BK).
// They decode straight into video memory, row by row, with no clipping,
// transparency or buffer. Damaged data draws what it can and stops: no
// decoder reads past its data or writes past the frame.
#pragma once

#include <cstdint>

#include "platform/image.h"

// Raw 41x41 pad tile with its top-left pixel at (Left, Top).
void DisplayPCX(ImageData PCX, int Left, int Top);

// PCX run-length image of Width pixels a row, drawn from screen row
// FirstRow up to (not including) EndRow, from column Left. The callers
// give it a box of the screen layout (gfx/screen_pictures.h).
void DisplayPCX2(ImageData PCX, int FirstRow, int EndRow, int Left, int Width);

// Decodes one PCX row of Bytes pixels to p; returns the next row's position.
int ReadPCXLine2(uint8_t* p, int loop, ImageData PCX, int Bytes);

// Full-screen 320x200 PCX run-length image.
void DisplayBackGround(ImageData PCX);
int ReadPCXBackGroundLine(uint8_t* p, int loop, ImageData PCX);

// Copies the 7 bytes at loop..loop+6 of a raw shine tile to p; returns
// loop + 7.
int ReadShineLine(uint8_t* p, int loop, ImageData PCX);
