// The layout shared by the fifteen instruction pages: the page frame with
// its heading, page count and buttons, body text with highlighted words,
// and the small pictures the pages explain the game with (key caps, pads,
// status plates).
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace art {

constexpr int kInstructionPages = 15;

// The left margin of body text and the first body row under the heading.
// Body lines of the small font hold 27 letters between the margins.
constexpr int kBodyLeft = 50;
constexpr int kBodyTop = 63;
// Rows from one body line to the next in the small font.
constexpr int kLinePitch = 10;

// A fresh page: the shared screen frame, the heading bar with the page
// count at its right end, the pad stripe under it and the page's buttons
// painted over its click areas (NEXT and MENU on the first page, NEXT,
// BACK and MENU on the middle pages, BACK and MENU on the last).
Canvas InstructionPage(int page, const std::string& heading);

// One line of body text at (x, y). Words between braces stand out in
// gold ("press {Enter} to ..."); the braces are not drawn.
void BodyLine(Canvas& c, int x, int y, const std::string& text,
              Font f = Font::kSmall);
// Width of a body line without its braces.
int BodyWidth(const std::string& text, Font f = Font::kSmall);
// Lines one under the other from (x, y), `pitch` rows apart. Returns the
// row under the last line.
int BodyLines(Canvas& c, int x, int y, const std::vector<std::string>& lines,
              int pitch = kLinePitch, Font f = Font::kSmall);
// A line centred between x1 and x2.
void BodyCentred(Canvas& c, int x1, int x2, int y, const std::string& text,
                 Font f = Font::kSmall);

// A keyboard key cap with its label, top-left at (x, y), 12 rows high and
// as wide as the label needs (at least 12). Returns its width.
int KeyCap(Canvas& c, int x, int y, const std::string& label);
int KeyCapWidth(const std::string& label);

// A small coloured plate with a dark word on it, as the status words and
// the run counter look on the game screen.
void Plate(Canvas& c, Rect r, uint8_t plate, const std::string& word,
           uint8_t ink = pal::kBlack);

// A pad lit up: the gem with a halo of short rays around it.
void LitPad(Canvas& c, int x, int y, int size, int pad);

// A thin right-pointing arrow from x1 to x2 on row y.
void Arrow(Canvas& c, int x1, int x2, int y, uint8_t colour);

}  // namespace art
