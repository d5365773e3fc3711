// The pair run-length row decoders: each decodes one row of its fixed width
// from (count, value) pairs to p and returns the next row's position.
#pragma once

#include <cstdint>

#include "platform/image.h"

int ReadPairLine(uint8_t* p, int loop, ImageData PCX, int width);

int ReadPlayerLine(uint8_t* p, int loop, ImageData PCX);      // 12
int ReadSpeedLine(uint8_t* p, int loop, ImageData PCX);       // 12
int ReadSoundLine(uint8_t* p, int loop, ImageData PCX);       // 11
int ReadRoundLine(uint8_t* p, int loop, ImageData PCX);       // 9
int ReadPlayerMainLine(uint8_t* p, int loop, ImageData PCX);  // 46
int ReadStatusLine(uint8_t* p, int loop, ImageData PCX);      // 26
int ReadRunLine(uint8_t* p, int loop, ImageData PCX);         // 12
int ReadScoreLine(uint8_t* p, int loop, ImageData PCX);       // 7
int ReadGreyBarLine(uint8_t* p, int loop, ImageData PCX);     // 20
int ReadPCXQuitButtonLine(uint8_t* p, int loop);              // 39, QuitButton
