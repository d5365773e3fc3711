/*
 * Paints shapes, gradients, lettering and buttons as palette bytes in a Canvas, using screen
 * coordinates throughout. Every drawing routine ends in Canvas::Set, which moves the point to the
 * picture's own corner and drops what falls outside. Later paint simply replaces earlier paint, so
 * the larger routines work from back to front: fill, then edges, then shadow, then letters.
 * Lettering and text measurement share one table of fonts, which LoadFonts has to fill first.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "psf_font.h"

namespace art {

// ---- canvas
// ------------------------------------------------------------------

Canvas::Canvas(int width, int height, int left, int top, uint8_t fill)
    : width_(width),
      height_(height),
      left_(left),
      top_(top),
      px_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

void Canvas::Set(int x, int y, uint8_t colour) {
  // Screen to picture coordinates: with left_ 40, screen column 44 is picture column 4.
  const int lx = x - left_, ly = y - top_;
  // This clipping lets shadows, glows and discs run past the picture's edge without checks of
  // their own.
  if (lx < 0 || ly < 0 || lx >= width_ || ly >= height_) return;
  px_[static_cast<size_t>(ly * width_ + lx)] = colour;
}

uint8_t Canvas::At(int x, int y) const {
  const int lx = x - left_, ly = y - top_;
  // Outside reads give 0, the same value as a real pixel of colour 0, so a caller cannot tell the
  // two apart.
  if (lx < 0 || ly < 0 || lx >= width_ || ly >= height_) return 0;
  return px_[static_cast<size_t>(ly * width_ + lx)];
}

// ---- fonts
// -------------------------------------------------------------------

namespace {

// Indexed by the numeric value of Font, so the enum and the path list in LoadFonts must keep the
// same order.
tools::PsfFont g_fonts[4];
bool g_loaded = false;

const tools::PsfFont& FontOf(Font f) { return g_fonts[static_cast<int>(f)]; }

// Code points of a UTF-8 string (the painters' texts are plain ASCII with
// the odd sign such as the copyright mark).
std::vector<uint32_t> CodePoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    // The lead byte tells how many continuation bytes follow; anything below 0xC0 stands for
    // itself.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 0 ? b : b & (0x3Fu >> extra);
    ++i;
    // Also stops at the end of the string, so a sequence cut short yields the bits gathered so
    // far.
    for (; extra > 0 && i < s.size(); --extra, ++i) {
      cp = (cp << 6) | (static_cast<uint8_t>(s[i]) & 0x3F);
    }
    out.push_back(cp);
  }
  return out;
}

// Falls back to the question mark and then to glyph 0, so callers never get a negative index.
int GlyphIndex(const tools::PsfFont& font, uint32_t cp) {
  int g = font.GlyphFor(cp);
  if (g < 0) g = font.GlyphFor('?');
  return g < 0 ? 0 : g;
}

// 4x4 ordered-dither thresholds, 0..15.
constexpr int kBayer[4][4] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Ramp entry for position t (0..1) between from and to, dithered at (x, y).
uint8_t DitheredEntry(pal::Ramp ramp, int from, int to, double t, int x,
                      int y) {
  // Example: from 4 to 13 at t = 0.25 gives 6.25. The fraction times 16 is 4, which beats the
  // thresholds 0 to 3, so 4 pixels in each 4x4 tile take entry 7 and the other 12 take entry 6.
  const double v = from + (to - from) * t;
  int base = static_cast<int>(std::floor(v));
  const double frac = v - base;
  // A whole v has no fraction and never steps up, so the index stays between from and to even at t
  // = 1. The pattern follows screen coordinates, so it runs on unbroken across neighbouring fills.
  if (frac * 16 > kBayer[y & 3][x & 3] + 0.5) ++base;
  return ramp[base];
}

}  // namespace

bool LoadFonts(const std::string& small_font_path) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0: dir is then empty and the
  // other fonts are sought in the current directory.
  const std::string dir =
      small_font_path.substr(0, small_font_path.find_last_of('/') + 1);
  // Same order as the Font enum: small, tall, bold, narrow.
  const std::string paths[4] = {small_font_path, dir + "Lat15-VGA16.psf.gz",
                                dir + "Lat15-TerminusBoldVGA16.psf.gz",
                                dir + "Lat15-Terminus12x6.psf.gz"};
  for (int k = 0; k < 4; ++k) {
    std::string error;
    if (!tools::LoadPsfFont(paths[k], g_fonts[k], error)) {
      std::fprintf(stderr, "art: cannot read font %s: %s\n", paths[k].c_str(),
                   error.c_str());
      return false;
    }
  }
  g_loaded = true;
  return true;
}

int GlyphWidth(Font f) { return FontOf(f).width; }
int GlyphHeight(Font f) { return FontOf(f).height; }

// Counts code points rather than bytes, so a two-byte sign takes one cell. Shadows are not
// included.
int TextWidth(const std::string& text, Font f, int scale) {
  return static_cast<int>(CodePoints(text).size()) * FontOf(f).width * scale;
}

// ---- shapes
// ------------------------------------------------------------------

void Fill(Canvas& c, Rect r, uint8_t colour) {
  // Both ends are inclusive, and a rectangle whose ends have crossed, as after too deep an Inset,
  // paints nothing.
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) c.Set(x, y, colour);
}

void HLine(Canvas& c, int x1, int x2, int y, uint8_t colour) {
  for (int x = x1; x <= x2; ++x) c.Set(x, y, colour);
}

void VLine(Canvas& c, int x, int y1, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y) c.Set(x, y, colour);
}

void Frame(Canvas& c, Rect r, uint8_t colour) {
  HLine(c, r.x1, r.x2, r.y1, colour);
  HLine(c, r.x1, r.x2, r.y2, colour);
  VLine(c, r.x1, r.y1, r.y2, colour);
  VLine(c, r.x2, r.y1, r.y2, colour);
}

void Bevel(Canvas& c, Rect r, uint8_t light, uint8_t dark, int width) {
  for (int k = 0; k < width; ++k) {
    // Each further ring lies one pixel deeper inside r.
    const Rect e = r.Inset(k);
    HLine(c, e.x1, e.x2, e.y2, dark);
    VLine(c, e.x2, e.y1, e.y2, dark);
    // The light edges stop one pixel short, which leaves the top-right and bottom-left corners
    // dark.
    HLine(c, e.x1, e.x2 - 1, e.y1, light);
    VLine(c, e.x1, e.y1, e.y2 - 1, light);
  }
}

void Gradient(Canvas& c, Rect r, pal::Ramp ramp, int from, int to) {
  const int h = r.height();
  for (int y = r.y1; y <= r.y2; ++y) {
    // Dividing by h - 1 puts the first row exactly on from and the last exactly on to; a single
    // row uses from and avoids a division by zero.
    const double t = h > 1 ? double(y - r.y1) / (h - 1) : 0.0;
    for (int x = r.x1; x <= r.x2; ++x)
      c.Set(x, y, DitheredEntry(ramp, from, to, t, x, y));
  }
}

void HGradient(Canvas& c, Rect r, pal::Ramp ramp, int from, int to) {
  const int w = r.width();
  for (int x = r.x1; x <= r.x2; ++x) {
    const double t = w > 1 ? double(x - r.x1) / (w - 1) : 0.0;
    for (int y = r.y1; y <= r.y2; ++y)
      c.Set(x, y, DitheredEntry(ramp, from, to, t, x, y));
  }
}

void FillPolygon(Canvas& c, const std::vector<Point>& pts, uint8_t colour) {
  // Fewer than three points enclose no area.
  if (pts.size() < 3) return;
  double ymin = pts[0].y, ymax = pts[0].y;
  for (const Point& p : pts) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  for (int y = static_cast<int>(std::floor(ymin));
       y <= static_cast<int>(std::ceil(ymax)); ++y) {
    // Each row is sampled at the height of its pixel centres.
    const double yc = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % pts.size()];
      // Counts an edge when exactly one end lies at or above the sample line. A vertex shared by
      // two edges is thus not counted twice as the outline passes through it, and a horizontal
      // edge is skipped, so b.y - a.y below is never zero.
      if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc)) {
        xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings pair up as entry and exit; the gap between one pair and the next stays
    // unpainted, which is how holes arise.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Starts at the first pixel whose centre is on or right of the crossing. Crossings at 2.0
      // and 5.0 fill columns 2 to 4, so a shape starting at 5.0 meets it without overlap.
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5));
           x + 0.5 < xs[i + 1]; ++x)
        c.Set(x, y, colour);
    }
  }
}

void FillDisc(Canvas& c, double cx, double cy, double radius, uint8_t colour) {
  for (int y = static_cast<int>(cy - radius) - 1; y <= cy + radius + 1; ++y)
    for (int x = static_cast<int>(cx - radius) - 1; x <= cx + radius + 1; ++x) {
      // Distances run from pixel centres: a disc at (10, 10) with radius 1 covers the 2x2 pixels 9
      // and 10 each way.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= radius * radius) c.Set(x, y, colour);
    }
}

// ---- the shared look
// ---------------------------------------------------------

void NightBackdrop(Canvas& c, Rect r, int from, int to, int stars,
                   unsigned seed) {
  Gradient(c, r, pal::kNight, from, to);
  // A private generator in wrapping unsigned arithmetic makes the sky depend on the seed alone.
  unsigned s = seed * 2654435761u + 12345u;
  auto next = [&s]() {
    s = s * 1103515245u + 12345u;
    // The lowest bits of such a generator repeat after very few steps, so they are dropped.
    return (s >> 8) & 0xFFFF;
  };
  // Each star takes three draws in the order x, y, kind. Adding or reordering draws changes the
  // sky for every existing seed.
  for (int k = 0; k < stars; ++k) {
    // Keeps stars one pixel inside r so that the glow arms stay within it: columns 44..275 give x
    // from 45 to 274. The max avoids a modulo by zero in very narrow rectangles.
    const int x = r.x1 + 1 +
                  static_cast<int>(next() % static_cast<unsigned>(
                                                std::max(1, r.width() - 2)));
    const int y = r.y1 + 1 +
                  static_cast<int>(next() % static_cast<unsigned>(
                                                std::max(1, r.height() - 2)));
    // Of 16 values, 9 give a faint star, 4 a dim one, 2 a bright one and 1 a bright one with glow.
    const unsigned kind = next() % 16;
    if (kind < 9) {
      c.Set(x, y, pal::kStarFaint);
    } else if (kind < 13) {
      c.Set(x, y, pal::kStarDim);
    } else if (kind < 15) {
      c.Set(x, y, pal::kStarBright);
    } else {
      // A bright star with a small cross of glow.
      c.Set(x, y, pal::kStarBright);
      c.Set(x - 1, y, pal::kStarFaint);
      c.Set(x + 1, y, pal::kStarFaint);
      c.Set(x, y - 1, pal::kStarFaint);
      c.Set(x, y + 1, pal::kStarFaint);
    }
  }
}

void ScreenFrame(Canvas& c) {
  const Rect r = kScreenRect;
  // The rings at insets 0 to 3 take 8 pixels off each dimension, so a 240x120 screen keeps 232x112
  // inside, the size of kScreenInside.
  NightBackdrop(c, kScreenInside, 4, 13);
  Frame(c, r, pal::kBlack);
  Bevel(c, r.Inset(1), pal::kSteel[25], pal::kSteel[5]);
  Bevel(c, r.Inset(2), pal::kSteel[20], pal::kSteel[9]);
  Frame(c, r.Inset(3), pal::kShade[0]);
}

void TitleBar(Canvas& c, Rect r, const std::string& heading, Font f) {
  Gradient(c, r, pal::kAzure, 9, 3);
  HLine(c, r.x1, r.x2, r.y1, pal::kAzure[13]);
  HLine(c, r.x1, r.x2, r.y2, pal::kShade[0]);
  // The + 1 puts an odd spare row above the text: 13 rows with an 8-row font leave 3 above and 2
  // below.
  const int y = r.y1 + (r.height() - GlyphHeight(f) + 1) / 2;
  TextCentred(c, r.x1, r.x2, y, heading, f, pal::kTextWhite, pal::kAzure[0]);
}

void PadStripe(Canvas& c, Rect r) {
  // Each pad's colour one ring in from its unlit centre.
  for (int k = 0; k < 4; ++k) {
    // Both ends come from the full width, so rounding leaves no gap or overlap: a width of 10
    // splits into 2, 3, 2 and 3.
    const int x1 = r.x1 + r.width() * k / 4;
    const int x2 = r.x1 + r.width() * (k + 1) / 4 - 1;
    Fill(c, {x1, r.y1, x2, r.y2}, pal::kPadUnlitRings[k][8]);
  }
}

void PadGem(Canvas& c, int x, int y, int size, int pad, bool lit) {
  const int half = std::max(1, size / 2);
  for (int r = 0; r < size; ++r)
    for (int k = 0; k < size; ++k) {
      // Distance to the nearest side, which makes the rings square.
      const int d = std::min({r, size - 1 - r, k, size - 1 - k});
      // For size 7, half is 3 and d runs 0 to 3, giving rings 0, 3, 6 and 10, the last capped at
      // 9. Lit, the same steps become 6, 7, 8 and 9, so only the inner ring colours are used.
      int ring = d * 10 / half;
      if (lit) ring = 6 + ring * 4 / 10;
      c.Set(x + k, y + r, pal::kPadUnlitRings[pad][std::min(ring, 9)]);
    }
}

void Panel(Canvas& c, Rect r) {
  // Leaves the outer two pixels to the frame and the bevel.
  Gradient(c, r.Inset(2), pal::kSlate, 3, 0);
  Frame(c, r, pal::kShade[0]);
  Bevel(c, r.Inset(1), pal::kSteel[21], pal::kSteel[7]);
}

void Well(Canvas& c, Rect r, uint8_t face) {
  Fill(c, r.Inset(2), face);
  // Dark goes in as the light colour and light as the dark one, which turns the raised look into a
  // sunken one.
  Bevel(c, r, pal::kSteel[6], pal::kSteel[20]);
  Frame(c, r.Inset(1), pal::kShade[0]);
}

// ---- lettering
// ---------------------------------------------------------------

void Text(Canvas& c, int x, int y, const std::string& text, Font f,
          uint8_t colour, int shadow, int scale) {
  const tools::PsfFont& font = FontOf(f);
  const auto cps = CodePoints(text);
  // The whole shadow is laid before any letter, so one letter's shadow never covers its neighbour.
  // A negative shadow skips the first pass.
  for (int pass = shadow >= 0 ? 0 : 1; pass < 2; ++pass) {
    const int off = pass == 0 ? 1 : 0;
    const uint8_t ink = pass == 0 ? static_cast<uint8_t>(shadow) : colour;
    int cx = x;
    for (uint32_t cp : cps) {
      const int g = GlyphIndex(font, cp);
      for (int gy = 0; gy < font.height; ++gy)
        for (int gx = 0; gx < font.width; ++gx)
          if (font.Ink(g, gx, gy))
            Fill(c,
                 {cx + gx * scale + off, y + gy * scale + off,
                  cx + gx * scale + off + scale - 1,
                  y + gy * scale + off + scale - 1},
                 ink);
      cx += font.width * scale;
    }
  }
}

void TextCentred(Canvas& c, int x1, int x2, int y, const std::string& text,
                 Font f, uint8_t colour, int shadow, int scale) {
  const int w = TextWidth(text, f, scale);
  // The shadow is left out of the centring, and text wider than the span spills over both ends.
  Text(c, x1 + (x2 - x1 + 1 - w) / 2, y, text, f, colour, shadow, scale);
}

void InkBounds(const std::string& text, Font f, int& first, int& last) {
  const tools::PsfFont& font = FontOf(f);
  // Starting values lie outside the font on both sides, so the first ink pixel found sets both
  // bounds.
  first = font.height;
  last = -1;
  for (uint32_t cp : CodePoints(text)) {
    const int g = GlyphIndex(font, cp);
    for (int gy = 0; gy < font.height; ++gy)
      for (int gx = 0; gx < font.width; ++gx)
        if (font.Ink(g, gx, gy)) {
          first = std::min(first, gy);
          last = std::max(last, gy);
        }
  }
  // Empty or blank text reports row 0 alone, so heights worked out from the bounds are at least 1.
  if (last < 0) first = last = 0;
}

namespace {

// Where each glyph's cell starts in the ink map of a BigText word, one
// column per font pixel; `cols` is the map's width. Fitted words set each
// glyph one column after the last one's ink (a blank glyph takes half a
// cell).
std::vector<int> GlyphColumns(const tools::PsfFont& font,
                              const std::vector<uint32_t>& cps, int first,
                              int last, bool fitted, int& cols) {
  std::vector<int> at;
  int next = 0;
  for (uint32_t cp : cps) {
    if (!fitted) {
      at.push_back(next);
      next += font.width;
      continue;
    }
    const int g = GlyphIndex(font, cp);
    int left = font.width;
    int right = -1;
    for (int gy = first; gy <= last; ++gy)
      for (int gx = 0; gx < font.width; ++gx)
        if (font.Ink(g, gx, gy)) {
          left = std::min(left, gx);
          right = std::max(right, gx);
        }
    if (right < 0) {
      at.push_back(next);
      next += font.width / 2;
      continue;
    }
    // The cell starts left of next so that its ink lands on next, and may be negative. A first
    // glyph with ink in columns 3 and 4 starts at -3, fills map columns 0 and 1, and sets next to
    // 3, leaving column 2 blank.
    at.push_back(next - left);
    next += right - left + 2;
  }
  // Takes off the blank column added after the last letter's ink.
  cols = fitted && next > 0 ? next - 1 : next;
  return at;
}

}  // namespace

int BigTextWidth(const std::string& text, Font f, int scale, bool fitted) {
  if (!fitted) return TextWidth(text, f, scale);
  int first, last, cols;
  InkBounds(text, f, first, last);
  // Called for cols alone; the returned positions are not needed. The result leaves out the drop
  // shadow.
  GlyphColumns(FontOf(f), CodePoints(text), first, last, true, cols);
  return cols * scale;
}

int BigTextHeight(const std::string& text, Font f, int scale_y) {
  int first, last;
  InkBounds(text, f, first, last);
  // Uses scale_y as given: the fallback from 0 to scale exists only in BigText.
  return (last - first + 1) * scale_y;
}

void BigText(Canvas& c, int x, int y, const std::string& text, Font f,
             int scale, const BigStyle& style, int scale_y) {
  if (scale_y <= 0) scale_y = scale;
  const tools::PsfFont& font = FontOf(f);
  int first, last;
  InkBounds(text, f, first, last);
  const auto cps = CodePoints(text);
  const int rows = last - first + 1;
  // A third of the smaller factor, at least one pixel: a scale of 6 gives a bevel 2 pixels wide.
  const int bevel = std::max(1, std::min(scale, scale_y) / 3);

  // Ink map of the whole word, one cell per font pixel.
  int cols = 0;
  const std::vector<int> at =
      GlyphColumns(font, cps, first, last, style.fitted, cols);
  std::vector<uint8_t> ink(static_cast<size_t>(cols * rows), 0);
  for (size_t i = 0; i < cps.size(); ++i) {
    const int g = GlyphIndex(font, cps[i]);
    // The column test is needed because a fitted glyph's cell can begin before column 0 or reach
    // past the last one; only blank font columns lie out there.
    for (int gy = first; gy <= last; ++gy)
      for (int gx = 0; gx < font.width; ++gx)
        if (font.Ink(g, gx, gy) && at[i] + gx >= 0 && at[i] + gx < cols)
          ink[static_cast<size_t>((gy - first) * cols + at[i] + gx)] = 1;
  }
  // Cells beyond the map read as blank, so the outer edges of the word get their bevel too.
  auto on = [&](int col, int row) {
    return col >= 0 && row >= 0 && col < cols && row < rows &&
           ink[static_cast<size_t>(row * cols + col)];
  };

  // Shadows of the whole word go down first, then the faces on top.
  for (int pass = 0; pass < 2; ++pass) {
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < cols; ++col) {
        if (!on(col, row)) continue;
        for (int sy = 0; sy < scale_y; ++sy)
          for (int sx = 0; sx < scale; ++sx) {
            const int px = x + col * scale + sx;
            const int py = y + row * scale_y + sy;
            if (pass == 0) {
              // Painting every step of the diagonal makes a solid slab behind the letter rather
              // than a detached copy.
              for (int d = 1; d <= style.depth; ++d)
                c.Set(px + d, py + d, style.shadow);
              continue;
            }
            const double t = rows * scale_y > 1
                                 ? double(py - y) / (rows * scale_y - 1)
                                 : 0.0;
            uint8_t colour = DitheredEntry(style.face, style.face_from,
                                           style.face_to, t, px, py);
            // Tests the neighbouring font pixel, so only the letter's outline is bevelled and
            // joined blocks show no seam.
            if ((sy < bevel && !on(col, row - 1)) ||
                (sx < bevel && !on(col - 1, row)))
              colour = style.light;
            // Runs after the light test, so dark wins where both apply, as at an outer top-right
            // corner.
            if ((sy >= scale_y - bevel && !on(col, row + 1)) ||
                (sx >= scale - bevel && !on(col + 1, row)))
              colour = style.dark;
            c.Set(px, py, colour);
          }
      }
  }
}

// ---- buttons
// -----------------------------------------------------------------

void ButtonBevel(Canvas& c, Rect r, bool pressed) {
  // Small buttons keep room for their label with a single ring.
  const int rings = r.height() < 16 ? 1 : 2;
  // Two rings inside the rim; a raised button is lit on its top and left,
  // a pressed one on its bottom and right.
  const uint8_t outer_lit = pressed ? pal::kGrey15 : pal::kGrey48;
  const uint8_t inner_lit = pressed ? pal::kBarDark : pal::kBarMiddle;
  const uint8_t outer_unlit = pressed ? pal::kGrey48 : pal::kGrey15;
  const uint8_t inner_unlit = pressed ? pal::kBarMiddle : pal::kBarDark;
  // Skips the rim and the bevel rings, which are painted next.
  Fill(c, r.Inset(rings + 1), pal::kGrey37);
  Frame(c, r, pal::kButtonRim);
  for (int ring = 1; ring <= rings; ++ring) {
    const Rect e = r.Inset(ring);
    for (int y = e.y1; y <= e.y2; ++y)
      for (int x = e.x1; x <= e.x2; ++x) {
        if (y != e.y1 && y != e.y2 && x != e.x1 && x != e.x2) continue;
        // The top edge but its right end, and the left edge but its
        // bottom end, are the lit ones.
        const bool top_left =
            (y == e.y1 && x < e.x2) || (x == e.x1 && y < e.y2);
        // Names the edge, not its brightness: for a pressed button the colours chosen above are
        // already swapped.
        const bool lit = top_left;
        c.Set(x, y,
              ring == 1 ? (lit ? outer_lit : outer_unlit)
                        : (lit ? inner_lit : inner_unlit));
      }
  }
}

void Button(Canvas& c, Rect r, const std::string& label, bool pressed, Font f,
            int pad) {
  const Rect inner = r.Inset(1);
  ButtonBevel(c, r, pressed);
  const int shift = pressed ? 1 : 0;
  int x1 = inner.x1 + 1, x2 = inner.x2 - 1;
  if (pad >= 0) {
    // At most 7 pixels, less in a low button: a height of 12 has an inner height of 10 and gets a
    // gem of 6.
    const int size = std::min(7, inner.height() - 4);
    const int gy = r.y1 + (r.height() - size) / 2 + shift;
    Frame(
        c,
        {inner.x1 + 3 + shift, gy - 1, inner.x1 + 4 + shift + size, gy + size},
        pal::kGrey15);
    PadGem(c, inner.x1 + 4 + shift, gy, size, pad, pressed);
    // Moves the label's left limit past the gem, so the text is centred in what remains.
    x1 += size + 4;
  }
  int ink_first, ink_last;
  // An empty label is measured as a capital A, though nothing is drawn for it.
  InkBounds(label.empty() ? "A" : label, f, ink_first, ink_last);
  // Centres the ink rather than the font cell. In a 12-row button with ink in rows 1 to 7, ty is 2
  // - 1 = 1 row down and the ink starts 2 rows down.
  const int ty =
      r.y1 + (r.height() - (ink_last - ink_first + 1)) / 2 - ink_first + shift;
  const int w = TextWidth(label, f);
  Text(c, x1 + (x2 - x1 + 1 - w) / 2 + shift, ty, label, f, pal::kWhite,
       pal::kGrey15);
}

// Paints two pixels beyond the tile on every side, so neighbouring art has to leave that margin
// free.
void Socket(Canvas& c, Rect tile) {
  Fill(c, tile, pal::kOptionUnlit);
  Frame(c, tile.Grow(1), pal::kButtonRim);
  Bevel(c, tile.Grow(2), pal::kSteel[6], pal::kSteel[20]);
}

}  // namespace art
