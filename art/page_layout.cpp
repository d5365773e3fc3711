/*
 * Builds the shell that the instruction pages share and the small drawing pieces they are made of.
 * InstructionPage starts a fresh canvas; the other drawing functions paint onto a canvas passed
 * in, so whatever is drawn later lies on top. Body text is split by Runs for both drawing and
 * measuring, so the braces that mark gold words take up no room in either. No state is kept
 * between calls.
 */
#include "page_layout.h"

#include <algorithm>

namespace art {

namespace {

// The heading band and the pad stripe under it.
constexpr Rect kHeadingBar{44, 44, 275, 56};
constexpr Rect kStripe{44, 57, 275, 58};

// Splits a body line into runs of plain and highlighted text.
struct Run {
  std::string text;
  bool gold;
};

// The list starts with an empty plain run, so back() is valid from the first letter and empty text
// still yields one run. Each brace opens a new run: "{RUN} shows" gives an empty plain run, a gold
// "RUN" and a plain " shows". Braces do not nest, and an unclosed one stays gold to the end of the
// line.
std::vector<Run> Runs(const std::string& text) {
  std::vector<Run> runs{{"", false}};
  for (char ch : text) {
    if (ch == '{' || ch == '}') {
      runs.push_back({"", ch == '{'});
      continue;
    }
    runs.back().text += ch;
  }
  return runs;
}

}  // namespace

Canvas InstructionPage(int page, const std::string& heading) {
  Canvas c(layout::kPanel);
  ScreenFrame(c);
  TitleBar(c, kHeadingBar, "");
  // The bar above gets an empty title so that the heading can stand at the left margin, opposite
  // the page count.
  Text(c, kBodyLeft, 47, heading, Font::kSmall, pal::kTextWhite,
       pal::kAzure[0]);
  const std::string count = "PAGE " + std::to_string(page) + " OF " +
                            std::to_string(kInstructionPages);
  // Right-aligned by its own width: a count 40 pixels wide starts at 275 - 5 - 40 = 230.
  Text(c, kHeadingBar.x2 - 5 - TextWidth(count, Font::kNarrow), 44, count,
       Font::kNarrow, pal::kTextIce, pal::kAzure[0]);
  PadStripe(c, kStripe);

  namespace ia = instruction_areas;
  // The page number is not range-checked; anything other than 1 and 15 gets the middle set of
  // three buttons.
  if (page == 1) {
    Button(c, ButtonRect(ia::kFirstNext), "NEXT", false);
    Button(c, ButtonRect(ia::kFirstLeave), "MENU", false);
  } else if (page == kInstructionPages) {
    Button(c, ButtonRect(ia::kLastBack), "BACK", false);
    Button(c, ButtonRect(ia::kLastLeave), "MENU", false);
  } else {
    Button(c, ButtonRect(ia::kMiddleNext), "NEXT", false);
    Button(c, ButtonRect(ia::kMiddleBack), "BACK", false);
    Button(c, ButtonRect(ia::kMiddleLeave), "MENU", false);
  }
  return c;
}

void BodyLine(Canvas& c, int x, int y, const std::string& text, Font f) {
  for (const Run& run : Runs(text)) {
    Text(c, x, y, run.text, f, run.gold ? pal::kTextGold : pal::kTextSoft);
    // BodyWidth adds up these same steps, so the two must change together or centred lines drift.
    x += TextWidth(run.text, f);
  }
}

int BodyWidth(const std::string& text, Font f) {
  int w = 0;
  for (const Run& run : Runs(text)) w += TextWidth(run.text, f);
  return w;
}

int BodyLines(Canvas& c, int x, int y, const std::vector<std::string>& lines,
              int pitch, Font f) {
  for (const std::string& line : lines) {
    BodyLine(c, x, y, line, f);
    y += pitch;
  }
  return y;
}

void BodyCentred(Canvas& c, int x1, int x2, int y, const std::string& text,
                 Font f) {
  // Both end columns count, hence the + 1: a 60 pixel line between 50 and 149 starts at 50 + (100
  // - 60) / 2 = 70.
  BodyLine(c, x1 + (x2 - x1 + 1 - BodyWidth(text, f)) / 2, y, text, f);
}

int KeyCapWidth(const std::string& label) {
  return std::max(12, TextWidth(label, Font::kSmall) + 5);
}

int KeyCap(Canvas& c, int x, int y, const std::string& label) {
  const int w = KeyCapWidth(label);
  const Rect r{x, y, x + w - 1, y + 11};
  Frame(c, r, pal::kShade[0]);
  Fill(c, r.Inset(1), pal::kSteel[20]);
  // Must come before the lip, which is drawn along the bottom row of this same inset rectangle.
  Bevel(c, r.Inset(1), pal::kSteel[28], pal::kSteel[11]);
  // The lower lip of the cap, as a key is seen slightly from above.
  HLine(c, r.x1 + 1, r.x2 - 1, r.y2 - 1, pal::kSteel[8]);
  TextCentred(c, r.x1, r.x2 + 1, y + 2, label, Font::kSmall, pal::kShade[0],
              kNoShadow);
  return w;
}

void Plate(Canvas& c, Rect r, uint8_t plate, const std::string& word,
           uint8_t ink) {
  Frame(c, r, pal::kShade[0]);
  Fill(c, r.Inset(1), plate);
  // Centres 7 rows of lettering: an 11-row plate starts its word 2 rows down, so text beside it
  // lines up at the plate's top + 2.
  TextCentred(c, r.x1, r.x2 + 1, r.y1 + (r.height() - 7) / 2, word,
              Font::kSmall, ink, kNoShadow);
}

// Each ray is three steps long and begins just outside the gem. For size 13, d runs from 8 to 10,
// and the diagonals use three quarters of that: 6, 6 and 7. The gem is painted last so that it
// lies over any ray pixel within its square. Callers need to leave room for the halo, up to size /
// 2 + 5 pixels from the centre.
void LitPad(Canvas& c, int x, int y, int size, int pad) {
  const double cx = x + size / 2.0, cy = y + size / 2.0;
  const int reach = size / 2 + 4;
  // Short rays on the axes and the diagonals.
  for (int d = size / 2 + 2; d <= reach; ++d) {
    const int dx = d, dd = d * 3 / 4;
    c.Set(static_cast<int>(cx) + dx, static_cast<int>(cy), pal::kStarBright);
    c.Set(static_cast<int>(cx) - dx - 1, static_cast<int>(cy),
          pal::kStarBright);
    c.Set(static_cast<int>(cx), static_cast<int>(cy) - dx - 1,
          pal::kStarBright);
    c.Set(static_cast<int>(cx), static_cast<int>(cy) + dx, pal::kStarBright);
    c.Set(static_cast<int>(cx) + dd, static_cast<int>(cy) - dd - 1,
          pal::kStarDim);
    c.Set(static_cast<int>(cx) - dd - 1, static_cast<int>(cy) - dd - 1,
          pal::kStarDim);
    c.Set(static_cast<int>(cx) + dd, static_cast<int>(cy) + dd, pal::kStarDim);
    c.Set(static_cast<int>(cx) - dd - 1, static_cast<int>(cy) + dd,
          pal::kStarDim);
  }
  PadGem(c, x, y, size, pad, true);
}

void Arrow(Canvas& c, int x1, int x2, int y, uint8_t colour) {
  HLine(c, x1, x2, y, colour);
  // The head trails back from the tip at x2, two pixels above and below the shaft, so an arrow
  // takes five rows.
  for (int k = 1; k <= 2; ++k) {
    c.Set(x2 - k, y - k, colour);
    c.Set(x2 - k, y + k, colour);
  }
}

}  // namespace art
