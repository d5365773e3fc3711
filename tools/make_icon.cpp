// Build step: draws the desktop icon at the given sizes from the game's
// own lit pad tiles and palette, so the icon always matches the game.
//   make_icon FOLDER SIZE... [--maskable SIZE...]
//       writes FOLDER/glinter-SIZE.png for each SIZE, and after --maskable
//       FOLDER/glinter-maskable-SIZE.png, the icon for launchers that cut
//       it to a shape of their own
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/tiles.h"
#include "machine/present/pad_icon.h"
#include "machine/present/png_writer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: make_icon FOLDER SIZE... [--maskable SIZE...]\n");
    return 2;
  }
  const pc::PadIconArt art{
      {BlueOn.bytes, RedOn.bytes, YellowOn.bytes, GreenOn.bytes},
      {BlueOn.size, RedOn.size, YellowOn.size, GreenOn.size},
      Palette1};
  bool maskable = false;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--maskable") {
      maskable = true;
      continue;
    }
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "make_icon: no icon of %s pixels\n", argv[i]);
      return 2;
    }
    const std::vector<uint8_t> rgb = maskable
                                         ? pc::PaintMaskablePadIcon(size, art)
                                         : pc::PaintPadIcon(size, art);
    const std::string path = std::string(argv[1]) +
                             (maskable ? "/glinter-maskable-" : "/glinter-") +
                             std::to_string(size) + ".png";
    if (!pc::WriteRgbPng(path, size, size, rgb.data())) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
