// The image decoders and blitters (modules F-D-PCX1, F-D-PCX2, F-PCX-BK).
// They decode straight into video memory, row by row, with no clipping,
// transparency or buffer. Damaged data draws what it can and stops: no
// decoder reads past its data or writes past the frame.
#pragma once

#include <cstdint>

#include "platform/image.h"

// Raw 41x41 pad tile at column StartX, row StartY.
void DisplayPCX(ImageData PCX, int StartX, int StartY);

// PCX run-length image. Despite their names: StartX is the first screen
// row drawn, StartY the row where drawing stops (not drawn), ShiftX the
// left column and Bytes the width.
void DisplayPCX2(ImageData PCX, int StartX, int StartY, int ShiftX, int Bytes);

// Decodes one PCX row of Bytes pixels to p; returns the next row's position.
int ReadPCXLine2(uint8_t* p, int loop, ImageData PCX, int Bytes);

// Full-screen 320x200 PCX run-length image.
void DisplayBackGround(ImageData PCX);
int ReadPCXBackGroundLine(uint8_t* p, int loop, ImageData PCX);

// Copies the 7 bytes at loop..loop+6 of a raw shine tile to p; returns
// loop + 7.
int ReadShineLine(uint8_t* p, int loop, ImageData PCX);
