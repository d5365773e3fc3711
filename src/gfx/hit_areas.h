// Every click area of the menu, options and instruction screens, in mouse
// units (X 0..639, twice the pixel column; Y 0..199), bounds inclusive.
// The screens test these, and the art builder paints the buttons from the
// same numbers, so a button and its area cannot drift apart. Where the
// pictures and widgets stand, in pixels, is in screen_layout.h.
#pragma once

struct HitArea {
  int x1, y1, x2, y2;  // inclusive, mouse units
  constexpr bool Contains(int x, int y) const {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
  }
  // Pixel columns covered (mouse X halved).
  constexpr int left_pixel() const { return (x1 + 1) / 2; }
  constexpr int right_pixel() const { return x2 / 2; }
};

namespace menu_areas {
constexpr HitArea kFrame{94, 64, 544, 153};
constexpr HitArea kQuit{474, 64, 544, 153};
constexpr HitArea kPlay{94, 64, 461, 81};
constexpr HitArea kInstructions{94, 88, 461, 105};
constexpr HitArea kHighScores{94, 136, 461, 153};
}  // namespace menu_areas

namespace option_areas {
constexpr HitArea kFrame{108, 50, 538, 152};
constexpr HitArea kOnePlayer{469, 50, 492, 61};
constexpr HitArea kTwoPlayers{516, 50, 538, 61};
constexpr HitArea kPace3{108, 141, 131, 152};
constexpr HitArea kPace6{147, 141, 170, 152};
constexpr HitArea kPace9{188, 141, 211, 152};
constexpr HitArea kStart{285, 142, 351, 152};
constexpr HitArea kExit{405, 142, 518, 152};
constexpr HitArea kSpeaker{304, 123, 325, 133};
constexpr HitArea kQuiet{348, 123, 368, 133};
constexpr HitArea kFmVoice{391, 123, 411, 133};
}  // namespace option_areas

namespace instruction_areas {
// Page 1: its frame sits 3 units higher than the others.
constexpr HitArea kFirstFrame{187, 135, 444, 149};
constexpr HitArea kFirstNext{187, 135, 284, 149};
constexpr HitArea kFirstLeave{349, 135, 444, 149};
// Pages 2 to 14.
constexpr HitArea kMiddleFrame{128, 138, 509, 152};
constexpr HitArea kMiddleNext{128, 138, 224, 152};
constexpr HitArea kMiddleBack{237, 138, 404, 152};
constexpr HitArea kMiddleLeave{414, 138, 509, 152};
// Page 15.
constexpr HitArea kLastFrame{191, 138, 463, 152};
constexpr HitArea kLastBack{191, 138, 358, 152};
constexpr HitArea kLastLeave{368, 138, 463, 152};
}  // namespace instruction_areas
