// Painting the pictures of GLINTER.DAT: an 8-bit canvas in the game
// palette and the shared drawing primitives every painter uses.
//
// The shared look
// ---------------
// * Coordinates are SCREEN pixels (column x 0..319, row y 0..199), both
//   ends inclusive, as the game places the picture: a Canvas knows where
//   its top-left corner sits on the screen, so painters use the same
//   numbers as the screens and the hit areas.
// * The world is deep night blue (pal::kNight), in gentle vertical
//   gradients, dithered (NightBackdrop, Gradient).
// * Every 240x120 screen has the same frame (ScreenFrame): a black
//   outline, a 3-pixel cool-grey bevel (light top-left, dark bottom-right)
//   and the night backdrop inside. Headings sit in a title bar
//   (TitleBar): an azure band with bright bold lettering and a drop
//   shadow, with the four pad colours as a thin stripe under it
//   (PadStripe), the recurring motif. Panels inside are bevelled slate
//   (Panel); sunken wells (Well) hold fields and tables.
// * Lettering is crisp console bitmap type, light on dark: kSmall (8x8)
//   for body text and buttons, kTall (8x16) for headings, kBold (bold
//   8x16) for big words; kNarrow (6x12) where space is short. Big letters
//   are whole-factor enlargements (BigText) with a bevel and a shadow.
//   Text colours: pal::kTextWhite (headings, buttons), pal::kTextSoft
//   (body), pal::kTextDim (small print), pal::kTextGold and pal::kTextIce
//   for words that stand out. Text() draws a one-pixel shadow in
//   pal::kShade[0] unless told otherwise.
// * Buttons (Button) are bevelled grey (the greys 251..254, 159 and 167)
//   with white lettering centred, like the game's QUIT button. Their
//   one-pixel outer rim is pal::kButtonRim, a colour nothing else uses,
//   so the tests can find every painted button. A button is painted from
//   a hit area (ButtonRect) so button and click area cannot drift apart;
//   its rim lies on the area's border or at most two pixels outside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/hit_areas.h"
#include "gfx/screen_layout.h"
#include "gfx/tiles/palette_ramps.h"

namespace art {

// An inclusive screen rectangle.
struct Rect {
  int x1, y1, x2, y2;
  constexpr int width() const { return x2 - x1 + 1; }
  constexpr int height() const { return y2 - y1 + 1; }
  constexpr Rect Inset(int d) const { return {x1 + d, y1 + d, x2 - d, y2 - d}; }
  constexpr Rect Grow(int d) const { return Inset(-d); }
  constexpr bool Contains(int x, int y) const {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
  }
};

// The pixel rectangle of a hit area (mouse X halved).
constexpr Rect ButtonRect(const HitArea& a) {
  return {a.left_pixel(), a.y1, a.right_pixel(), a.y2};
}

// The screen rectangle of a box of the screen layout.
constexpr Rect RectOf(const layout::PixelBox& b) {
  return {b.left, b.top, b.right(), b.bottom()};
}

// The screen rectangle of the 240x120 pictures and of the prompts.
constexpr Rect kScreenRect = RectOf(layout::kPanel);
constexpr Rect kPromptRect = RectOf(layout::kPromptStrip);

class Canvas {
 public:
  // A `width` x `height` picture whose top-left pixel is screen (left, top).
  Canvas(int width, int height, int left = 0, int top = 0, uint8_t fill = 0);
  // A picture that fills `box` of the screen layout.
  explicit Canvas(const layout::PixelBox& box, uint8_t fill = 0)
      : Canvas(box.width, box.height, box.left, box.top, fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int left() const { return left_; }
  int top() const { return top_; }
  Rect bounds() const {
    return {left_, top_, left_ + width_ - 1, top_ + height_ - 1};
  }
  const std::vector<uint8_t>& pixels() const { return px_; }

  // Screen coordinates; writes outside the picture are dropped and reads
  // outside it give 0.
  void Set(int x, int y, uint8_t colour);
  uint8_t At(int x, int y) const;

 private:
  int width_, height_, left_, top_;
  std::vector<uint8_t> px_;
};

// ---- fonts -----------------------------------------------------------------

enum class Font { kSmall, kTall, kBold, kNarrow };

// Loads the console fonts the painters use; must be called once before any
// text is drawn. `small` is the 8x8 font; the others are looked up beside
// it. Returns false (and prints why) when a font cannot be read.
bool LoadFonts(const std::string& small_font_path);

// The first and last font rows that hold ink in any letter of `text`.
void InkBounds(const std::string& text, Font f, int& first, int& last);
int GlyphWidth(Font f);
int GlyphHeight(Font f);
// Width in pixels of `text` at `scale` (letters touch; no extra spacing).
int TextWidth(const std::string& text, Font f, int scale = 1);

// ---- shapes ----------------------------------------------------------------

void Fill(Canvas& c, Rect r, uint8_t colour);
void Frame(Canvas& c, Rect r, uint8_t colour);
void HLine(Canvas& c, int x1, int x2, int y, uint8_t colour);
void VLine(Canvas& c, int x, int y1, int y2, uint8_t colour);
// Light top and left edges, dark bottom and right edges, `width` pixels.
void Bevel(Canvas& c, Rect r, uint8_t light, uint8_t dark, int width = 1);

// A vertical gradient over `r` through ramp entries from..to (either
// direction), ordered-dithered so the steps do not band.
void Gradient(Canvas& c, Rect r, pal::Ramp ramp, int from, int to);
// The same, left to right.
void HGradient(Canvas& c, Rect r, pal::Ramp ramp, int from, int to);

// Fills a polygon (pixel centres inside, even-odd rule). Points in screen
// coordinates, may be fractional.
struct Point {
  double x, y;
};
void FillPolygon(Canvas& c, const std::vector<Point>& points, uint8_t colour);
void FillDisc(Canvas& c, double cx, double cy, double radius, uint8_t colour);

// ---- the shared look -------------------------------------------------------

// The night backdrop: a dithered night-blue gradient with a scatter of
// stars (seeded, so every build paints the same sky).
void NightBackdrop(Canvas& c, Rect r, int from = 3, int to = 12, int stars = 0,
                   unsigned seed = 1);

// The frame of every 240x120 screen, with the night backdrop inside.
void ScreenFrame(Canvas& c);
// The inside of ScreenFrame (inside the bevel).
constexpr Rect kScreenInside{44, 44, 275, 155};

// A heading band across `r` (usually 12-14 rows) with centred lettering.
void TitleBar(Canvas& c, Rect r, const std::string& heading,
              Font f = Font::kSmall);
// The four pad colours, blue, red, yellow, green, side by side.
void PadStripe(Canvas& c, Rect r);
// A small square gem in a pad colour (0 blue, 1 red, 2 yellow, 3 green),
// ringed like the pads, `size` pixels square.
void PadGem(Canvas& c, int x, int y, int size, int pad, bool lit = false);

// A raised bevelled slate panel; a sunken well.
void Panel(Canvas& c, Rect r);
void Well(Canvas& c, Rect r, uint8_t face);

// ---- lettering -------------------------------------------------------------

// Draws `text` with its top-left at (x, y) and, unless `shadow` is
// kNoShadow, a shadow one pixel down and right in colour `shadow`.
constexpr int kNoShadow = -1;
void Text(Canvas& c, int x, int y, const std::string& text, Font f,
          uint8_t colour, int shadow = pal::kShade[0], int scale = 1);
// Centred between x1 and x2 (inclusive).
void TextCentred(Canvas& c, int x1, int x2, int y, const std::string& text,
                 Font f, uint8_t colour, int shadow = pal::kShade[0],
                 int scale = 1);

// Big bevelled letters: each font pixel becomes a `scale` x `scale` block,
// filled from `face` (a ramp, top to bottom), lit on its top-left edges in
// `light`, darkened on its bottom-right edges in `dark`, with a drop
// shadow `depth` pixels down-right in `shadow`. Only the rows of the font
// that hold ink in `text` are drawn, so y is the top of the ink.
struct BigStyle {
  pal::Ramp face = pal::kSteel;
  int face_from = 26, face_to = 14;
  uint8_t light = pal::kSteel.last();
  uint8_t dark = pal::kSteel[6];
  uint8_t shadow = pal::kShade[0];
  int depth = 2;
  // Letters set by their ink, one font pixel apart, rather than in the
  // font's fixed cells (where a narrow I leaves a gap on each side).
  bool fitted = false;
};
// A `scale_y` above 0 stretches the rows by that factor instead.
void BigText(Canvas& c, int x, int y, const std::string& text, Font f,
             int scale, const BigStyle& style, int scale_y = 0);
// Width and ink height of BigText.
int BigTextWidth(const std::string& text, Font f, int scale,
                 bool fitted = false);
int BigTextHeight(const std::string& text, Font f, int scale_y);

// ---- buttons ---------------------------------------------------------------

// A bevelled button filling `r` (rim on r's border) with `label` centred:
// white lettering on a grey face inside two bevel rings, the look of the
// game's QUIT button. Pressed buttons are sunk: bevel reversed, label one
// pixel down and right. A `pad` of 0..3 puts a pad-coloured gem at the left
// end.
void Button(Canvas& c, Rect r, const std::string& label, bool pressed,
            Font f = Font::kSmall, int pad = -1);
// Only the rim, bevel rings and face of a button.
void ButtonBevel(Canvas& c, Rect r, bool pressed);
// A socket for a widget tile the game draws at `tile`: a rim one pixel
// outside the tile, on a dark well.
void Socket(Canvas& c, Rect tile);

}  // namespace art
