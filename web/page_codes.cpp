// Writes page_codes.js: the input codes of the program's page bridge
// (src/machine/web/page_bridge.h) as the page's input.js queues them, and
// the errno the page's storage fails a rename with, and the names of the
// files the game keeps (the only ones the page's storage takes back).
// Built with Emscripten and run under Node at build time, so that the
// page and the program read one definition.
//
//   node page_codes.js OUT
#include <cerrno>
#include <cstdio>

#include "machine/web/page_bridge.h"
#include "platform/settings.h"
#include "scores/high_scores.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: page_codes OUT\n");
    return 2;
  }
  FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  using pc::web::PageInput;
  std::fprintf(out,
               "// Made by the build from the program's page_bridge.h (by "
               "web/page_codes.cpp): change\n"
               "// them there.\n\n");
  std::fprintf(out,
               "// What an input event is.\n"
               "export const KIND = Object.freeze({\n"
               "  move: %d, press: %d, release: %d, key: %d,\n"
               "  touchStart: %d, touchMove: %d, touchEnd: %d,\n"
               "});\n",
               PageInput::kMove, PageInput::kPress, PageInput::kRelease,
               PageInput::kKey, PageInput::kTouchStart, PageInput::kTouchMove,
               PageInput::kTouchEnd);
  std::fprintf(out,
               "// A touch event's finger.\n"
               "export const TOUCH = Object.freeze({ first: %d });\n",
               pc::web::kFirstTouch);
  std::fprintf(out,
               "// What the program takes from the player now.\n"
               "export const WANTS = Object.freeze({\n"
               "  clicks: %d, targets: %d, text: %d,\n"
               "});\n",
               pc::web::kWantsClicks, pc::web::kWantsTargets,
               pc::web::kWantsText);
  std::fprintf(out,
               "// The mouse driver's button bits.\n"
               "export const BUTTON = Object.freeze({\n"
               "  left: %d, right: %d, middle: %d,\n"
               "});\n",
               pc::web::kLeftButton, pc::web::kRightButton,
               pc::web::kMiddleButton);
  std::fprintf(out,
               "// A key's modifiers, or-ed together.\n"
               "export const MODIFIER = Object.freeze({\n"
               "  shift: %d, ctrl: %d, alt: %d, capsLock: %d, numLock: %d,\n"
               "});\n",
               pc::web::kShift, pc::web::kCtrl, pc::web::kAlt,
               pc::web::kCapsLock, pc::web::kNumLock);
  std::fprintf(out,
               "// The program's errno for an I/O error, for a file system "
               "call that fails.\n"
               "export const EIO = %d;\n",
               EIO);
  std::fprintf(out,
               "// The files the game keeps in its folder.\n"
               "export const GAME_FILES = Object.freeze([\"%s\", \"%s\", "
               "\"%s\"]);\n",
               kSettingsFileName, kGameTableName, kSecondTableName);
  return std::fclose(out) == 0 ? 0 : 1;
}
