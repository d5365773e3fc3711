// Whole-screen previews for review: the pictures with the game's tiles
// drawn over them where the game draws them, so a reviewer sees the title
// with its pads, the board in play, the options with their buttons set.
#include "screen_previews.h"

#include <string>

#include "gfx/tiles.h"
#include "machine/png/png_writer.h"

namespace art {

namespace {

struct Screen {
  Canvas c{320, 200, 0, 0, 0};

  void Put(const Canvas& pic) {
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x)
        c.Set(pic.left() + x, pic.top() + y,
              pic.pixels()[static_cast<size_t>(y * pic.width() + x)]);
  }
  // Raw rows of `w` pixels, `h` drawn.
  void Raw(const ImageData& tile, int left, int top, int w, int h) {
    for (int i = 0; i < w * h && i < tile.size; ++i)
      c.Set(left + i % w, top + i / w, tile.bytes[i]);
  }
  // (count, value) pairs, rows of `w` pixels, `h` drawn.
  void Pairs(const ImageData& tile, int left, int top, int w, int h) {
    int i = 0;
    for (int pos = 0; pos + 1 < tile.size && i < w * h; pos += 2)
      for (int k = 0; k < tile.bytes[pos] && i < w * h; ++k, ++i)
        c.Set(left + i % w, top + i / w, tile.bytes[pos + 1]);
  }
  void Pads(int top) {
    const ImageData* pads[4] = {&BlueOff, &RedOff, &YellowOff, &GreenOff};
    const int left[4] = {49, 108, 168, 229};
    for (int k = 0; k < 4; ++k) Raw(*pads[k], left[k], top, 41, 41);
  }
  bool Write(const std::string& path) const {
    return pc::WriteIndexedPng(path, 320, 200, c.pixels().data(), Palette1);
  }
};

const Canvas& Find(const std::vector<Picture>& pictures, const std::string& name) {
  for (const Picture& p : pictures)
    if (p.name == name) return p.canvas;
  return pictures.front().canvas;
}

void Glyphs(Screen& s, const std::string& text, int left, int top) {
  const ImageData* letters[26] = {
      &LetterA, &LetterB, &LetterC, &LetterD, &LetterE, &LetterF, &LetterG,
      &LetterH, &LetterI, &LetterJ, &LetterK, &LetterL, &LetterM, &LetterN,
      &LetterO, &LetterP, &LetterQ, &LetterR, &LetterS, &LetterT, &LetterU,
      &LetterV, &LetterW, &LetterX, &LetterY, &LetterZ};
  const ImageData* digits[10] = {&Number0, &Number1, &Number2, &Number3,
                                 &Number4, &Number5, &Number6, &Number7,
                                 &Number8, &Number9};
  for (char ch : text) {
    const ImageData* g = ch >= 'A' && ch <= 'Z'   ? letters[ch - 'A']
                         : ch >= '0' && ch <= '9' ? digits[ch - '0']
                                                  : &Space;
    s.Raw(*g, left, top, 5, 5);
    left += 6;
  }
}

}  // namespace

bool WriteScreenPreviews(const std::string& dir,
                         const std::vector<Picture>& pictures) {
  bool ok = true;
  {
    Screen s;
    s.Put(Find(pictures, "BackGround"));
    s.Put(Find(pictures, "Title"));
    s.Pads(90);
    s.Raw(RedOn, 108, 90, 41, 41);
    ok &= s.Write(dir + "/screen_title.png");
  }
  {
    Screen s;
    s.Put(Find(pictures, "VelScreen"));
    for (const ShineSpot& spot : kShineSpots)
      for (int r = 0; r < 6; ++r)
        for (int k = 0; k < 7; ++k)
          if ((r == 3) || (k == 3) || (r >= 2 && r <= 4 && k >= 2 && k <= 4))
            s.c.Set(spot.left + k, spot.top + r, 255);
    ok &= s.Write(dir + "/screen_splash_sparkles.png");
  }
  {
    Screen s;
    s.Put(Find(pictures, "Menu"));
    s.Put(Find(pictures, "InstructButton"));
    s.Pairs(QuitButton, 236, 62, 39, 94);
    ok &= s.Write(dir + "/screen_menu_pressed.png");
  }
  {
    Screen s;
    s.Put(Find(pictures, "Option"));
    s.Pairs(OneOff, 235, 50, 12, 12);
    s.Pairs(TwoOn, 258, 50, 12, 12);
    s.Pairs(OneOff, 54, 141, 12, 12);
    s.Pairs(TwoOn, 74, 141, 12, 12);
    s.Pairs(ThreeOff, 94, 141, 12, 12);
    s.Pairs(PCSoundOn, 152, 123, 11, 11);
    s.Pairs(QuietOff, 174, 123, 11, 11);
    s.Pairs(SBOneOff, 196, 123, 11, 11);
    ok &= s.Write(dir + "/screen_option.png");
  }
  {
    Screen s;
    s.Put(Find(pictures, "MainScreen"));
    s.Pads(49);
    s.Raw(YellowOn, 168, 49, 41, 41);
    s.Pairs(RoundOneOff, 55, 109, 9, 9);
    s.Pairs(RoundTwoOn, 55, 125, 9, 9);
    s.Pairs(RoundThreeOff, 55, 141, 9, 9);
    s.Pairs(PlayerOneOff, 185, 99, 46, 9);
    s.Pairs(PlayerTwoOn, 185, 128, 46, 9);
    s.Pairs(Ready, 106, 102, 26, 7);
    s.Pairs(RunZero, 104, 137, 12, 12);
    s.Pairs(RunSeven, 119, 137, 12, 12);
    const ImageData* p1[5] = {&ScoreOne, &ScoreTwo, &ScoreFour, &ScoreZero, &ScoreZero};
    for (int k = 0; k < 5; ++k) s.Pairs(*p1[k], 225 + 8 * k, 114, 7, 7);
    const ImageData* p2[4] = {&ScoreSix, &ScoreZero, &ScoreZero, &ScoreZero};
    for (int k = 0; k < 4; ++k) s.Pairs(*p2[k], 233 + 8 * k, 144, 7, 7);
    ok &= s.Write(dir + "/screen_game.png");
    s.Put(Find(pictures, "PlayerHS2"));
    Glyphs(s, "PAD MASTER", 138, 75);
    ok &= s.Write(dir + "/screen_game_name_entry.png");
  }
  {
    Screen s;
    s.Put(Find(pictures, "HighScore1"));
    const char* names[6] = {"GLINTER", "VELMORA", "PADS", "COLOURS", "MEMORY", "TONES"};
    const char* scores[6] = {"20000", "15000", "12000", "9000", "5000", "3000"};
    for (int k = 0; k < 6; ++k) {
      Glyphs(s, names[k], 68, 90 + 11 * k);
      const std::string sc = scores[k];
      Glyphs(s, sc, 267 - 6 * static_cast<int>(sc.size()), 90 + 11 * k);
    }
    ok &= s.Write(dir + "/screen_high_scores.png");
  }
  return ok;
}

}  // namespace art
