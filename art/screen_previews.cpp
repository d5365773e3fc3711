// Whole-screen previews for review: the pictures with the game's tiles
// drawn over them where the game draws them, so a reviewer sees the title
// with its pads, the board in play, the options with their buttons set.
#include "screen_previews.h"

#include <string>

#include "gfx/screen_layout.h"
#include "gfx/tiles.h"
#include "machine/core/machine_facts.h"
#include "machine/present/png_writer.h"

namespace art {

namespace {

using namespace layout;

// One screen of palette indexes, filled with 0 at the start. No drawing method treats an index as
// transparent, so whatever is drawn later covers what lies under it.
struct Screen {
  Canvas c{pc::kScreenWidth, pc::kScreenHeight, 0, 0, 0};

  // The picture's own left and top place it, so a part-screen picture needs no coordinates and
  // leaves the pixels around it alone.
  void Put(const Canvas& pic) {
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x)
        c.Set(pic.left() + x, pic.top() + y,
              pic.pixels()[static_cast<size_t>(y * pic.width() + x)]);
  }
  // Raw rows of `w` pixels, `h` drawn.
  void Raw(const ImageData& tile, int left, int top, int w, int h) {
    // With w = 5, byte 7 lands in column 2 of row 1. A tile shorter than w * h leaves the
    // remaining pixels as they were.
    for (int i = 0; i < w * h && i < tile.size; ++i)
      c.Set(left + i % w, top + i / w, tile.bytes[i]);
  }
  // (count, value) pairs, rows of `w` pixels, `h` drawn.
  void Pairs(const ImageData& tile, int left, int top, int w, int h) {
    // Counts pixels over the whole tile, not per pair, so a run may cross a row end: with w = 4, a
    // first pair of count 6 fills row 0 and two pixels of row 1.
    int i = 0;
    // Needs both bytes of a pair, and stops at w * h even in the middle of a run.
    for (int pos = 0; pos + 1 < tile.size && i < w * h; pos += 2)
      for (int k = 0; k < tile.bytes[pos] && i < w * h; ++k, ++i)
        c.Set(left + i % w, top + i / w, tile.bytes[pos + 1]);
  }
  // Draws all four pads unlit; a lit pad goes on afterwards with Pad, using the same index and
  // top.
  void Pads(int top) {
    const ImageData* pads[4] = {&BlueOff, &RedOff, &YellowOff, &GreenOff};
    for (int k = 0; k < 4; ++k) Pad(*pads[k], k, top);
  }
  // Pad k, 0 blue .. 3 green.
  void Pad(const ImageData& tile, int k, int top) {
    Raw(tile, kPadColumns[k], top, kPadSide, kPadSide);
  }
  // The pixels stay indexes until here, where Palette1 gives them their colours. The screen is
  // unchanged, so it can be drawn on further and written again.
  bool Write(const std::string& path) const {
    return pc::WriteIndexedPng(path, pc::kScreenWidth, pc::kScreenHeight,
                               c.pixels().data(), Palette1);
  }
};

// The first match wins, and an unknown name gives the first picture, so the list must not be
// empty. The result refers into the caller's vector.
const Canvas& Find(const std::vector<Picture>& pictures,
                   const std::string& name) {
  for (const Picture& p : pictures)
    if (p.name == name) return p.canvas;
  return pictures.front().canvas;
}

// Draws 5 by 5 glyphs 6 columns apart; the column between them keeps what was there. Only capitals
// and digits have glyphs here, and any other character draws the Space tile.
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

// Each block starts a fresh Screen, and the order of calls inside it is the order of the layers.
// Because `ok &=` does not short-circuit, a failed write does not stop the later previews, but it
// makes the result false.
bool WriteScreenPreviews(const std::string& dir,
                         const std::vector<Picture>& pictures) {
  bool ok = true;
  {
    Screen s;
    s.Put(Find(pictures, "BackGround"));
    s.Put(Find(pictures, "Title"));
    s.Pads(kTitlePadTop);
    // Red is pad 1 in the order Pads uses, so this covers the unlit tile just drawn there.
    s.Pad(RedOn, 1, kTitlePadTop);
    ok &= s.Write(dir + "/screen_title.png");
  }
  {
    Screen s;
    s.Put(Find(pictures, "VelScreen"));
    // Stands in for a twinkle with a star 7 wide and 6 high: row 3 and column 3 in full, plus a 3
    // by 3 block around their crossing.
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
    s.Pairs(QuitButton, kQuitButton.left, kQuitButton.top, kQuitButton.width,
            kQuitButton.height);
    ok &= s.Write(dir + "/screen_menu_pressed.png");
  }
  {
    Screen s;
    s.Put(Find(pictures, "Option"));
    const int v = kValueButtonSide, n = kSoundButtonSide;
    // The number tiles serve both the players row and the pace row. One tile per row is the lit
    // one: two players, pace 2, PC sound.
    s.Pairs(OneOff, kPlayerButtonLefts[0], kPlayerButtonTop, v, v);
    s.Pairs(TwoOn, kPlayerButtonLefts[1], kPlayerButtonTop, v, v);
    s.Pairs(OneOff, kPaceButtonLefts[0], kPaceButtonTop, v, v);
    s.Pairs(TwoOn, kPaceButtonLefts[1], kPaceButtonTop, v, v);
    s.Pairs(ThreeOff, kPaceButtonLefts[2], kPaceButtonTop, v, v);
    s.Pairs(PCSoundOn, kSoundButtonLefts[0], kSoundButtonTop, n, n);
    s.Pairs(QuietOff, kSoundButtonLefts[1], kSoundButtonTop, n, n);
    s.Pairs(SBOneOff, kSoundButtonLefts[2], kSoundButtonTop, n, n);
    ok &= s.Write(dir + "/screen_option.png");
  }
  {
    Screen s;
    s.Put(Find(pictures, "MainScreen"));
    s.Pads(kGamePadTop);
    s.Pad(YellowOn, 2, kGamePadTop);
    const ImageData* rounds[3] = {&RoundOneOff, &RoundTwoOn, &RoundThreeOff};
    for (int k = 0; k < 3; ++k)
      s.Pairs(*rounds[k], kRoundLeft, kRoundTops[k], kRoundSide, kRoundSide);
    s.Pairs(PlayerOneOff, kPlayerPlateLeft, kPlayerPlateTops[0],
            kPlayerPlateWidth, kPlayerPlateRows);
    s.Pairs(PlayerTwoOn, kPlayerPlateLeft, kPlayerPlateTops[1],
            kPlayerPlateWidth, kPlayerPlateRows);
    s.Pairs(Ready, kStatus.left, kStatus.top, kStatus.width, kStatus.height);
    // The run counter takes one tile per digit, tens first, so this reads 07.
    s.Pairs(RunZero, kRunTensLeft, kRunTop, kRunSide, kRunSide);
    s.Pairs(RunSeven, kRunUnitsLeft, kRunTop, kRunSide, kRunSide);
    // Player 1 has 12400 (places 2 to 6), player 2 6000 (places 3 to 6).
    const int d = kScoreDigitSide;
    const ImageData* p1[5] = {&ScoreOne, &ScoreTwo, &ScoreFour, &ScoreZero,
                              &ScoreZero};
    // The last digit belongs in place 6, so a score of n digits starts at place 7 - n: five digits
    // at 2, four at 3.
    for (int k = 0; k < 5; ++k)
      s.Pairs(*p1[k], kScoreFirstLeft + kScorePitch * (2 + k), kScoreTops[0], d,
              d);
    const ImageData* p2[4] = {&ScoreSix, &ScoreZero, &ScoreZero, &ScoreZero};
    for (int k = 0; k < 4; ++k)
      s.Pairs(*p2[k], kScoreFirstLeft + kScorePitch * (3 + k), kScoreTops[1], d,
              d);
    ok &= s.Write(dir + "/screen_game.png");
    // Goes over the finished board on the same Screen, so screen_game.png has to be written before
    // this.
    s.Put(Find(pictures, "PlayerHS2"));
    Glyphs(s, "PAD MASTER", kNameEntryLeft, kNameEntryTop);
    ok &= s.Write(dir + "/screen_game_name_entry.png");
  }
  {
    Screen s;
    s.Put(Find(pictures, "HighScore1"));
    const char* names[6] = {"GLINTER", "VELMORA", "PADS",
                            "COLOURS", "MEMORY",  "TONES"};
    const char* scores[6] = {"20000", "15000", "12000", "9000", "5000", "3000"};
    for (int k = 0; k < 6; ++k) {
      const int top = kListingTop + kListingPitch * k;
      Glyphs(s, names[k], kListingNameLeft, top);
      // The score and its two fixed zeros, right-aligned.
      const std::string sc = scores[k];
      // The third digit from the end falls on kListingUnitsLeft and the last one 12 columns
      // further right. "20000" starts at units - 12 and "9000" at units - 6, so both end at units
      // + 12.
      Glyphs(s, sc, kListingUnitsLeft + 3 * 6 - 6 * static_cast<int>(sc.size()),
             top);
    }
    ok &= s.Write(dir + "/screen_high_scores.png");
  }
  return ok;
}

}  // namespace art
