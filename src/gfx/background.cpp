// DisplayBackGround (module F-PCX-BK): the full-screen 320x200 picture.
#include "gfx/pcx.h"
#include "gfx/row_decoders.h"

int ReadPCXBackGroundLine(uint8_t* p, int loop, ImageData PCX) {
  return gfx::DecodePcxRow(gfx::FrameSpan::At(p), loop, PCX, pc::kScreenWidth);
}

void DisplayBackGround(ImageData PCX) {
  int pos = 0;
  // Each row starts where the previous one stopped reading; data that runs out early ends the loop
  // and leaves the rows below as they were.
  for (int y = 0; y < pc::kScreenHeight && pos < PCX.size; ++y) {
    pos = ReadPCXBackGroundLine(pc::VideoMemory() + y * pc::kScreenWidth, pos,
                                PCX);
  }
}
