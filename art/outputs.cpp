#include "outputs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gfx/tiles.h"
#include "machine/present/png_writer.h"
#include "pictures.h"

namespace art {

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

constexpr int kShineSize = 7;

// The 7x7 pixels at a spot (rows above the splash are black).
std::vector<uint8_t> CutSpot(const Canvas& splash, int left, int top) {
  std::vector<uint8_t> px;
  for (int y = top; y < top + kShineSize; ++y)
    for (int x = left; x < left + kShineSize; ++x)
      px.push_back(splash.At(x, y));
  return px;
}

// The sparkle cells (row, column) of the small and the large frame.
struct Cell {
  int row, column;
};
const std::vector<Cell> kSmallSparkle = {{1, 3}, {2, 3}, {3, 1}, {3, 2}, {3, 3},
                                         {3, 4}, {3, 5}, {4, 3}, {5, 3}};
const std::vector<Cell> kLargeSparkle = {
    {0, 3}, {1, 3}, {2, 2}, {2, 3}, {2, 4}, {3, 0}, {3, 1}, {3, 2},
    {3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 2}, {4, 3}, {4, 4}, {5, 3}};

std::string ByteList(const std::vector<uint8_t>& px) {
  std::ostringstream s;
  for (size_t i = 0; i < px.size(); ++i) {
    s << (i % kShineSize == 0 ? "\n    " : " ") << int(px[i]) << ",";
  }
  return s.str();
}

}  // namespace

bool WriteDat(const std::string& path, const std::vector<Picture>& pictures) {
  std::ofstream out(path, std::ios::binary);
  for (const Picture& p : pictures)
    out.write(reinterpret_cast<const char*>(p.encoded.data()),
              static_cast<std::streamsize>(p.encoded.size()));
  if (!out) {
    std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool WriteResourceSizes(const std::string& path,
                        const std::vector<Picture>& pictures) {
  std::ostringstream s;
  s << "// Written by the art builder with GLINTER.DAT; do not edit.\n"
    << "#include \"platform/resources.h\"\n\n"
    << "const int kResourceBlockSizes[kResourceBlockCount] = {\n";
  for (const Picture& p : pictures)
    s << "    " << p.encoded.size() << ",  // " << p.name << "\n";
  s << "};\n";
  return WriteText(path, s.str());
}

bool WriteShineTiles(const std::string& path, const Canvas& splash) {
  const auto first_e = CutSpot(splash, kShineSpots[3].left, kShineSpots[3].top);
  const auto second_e = CutSpot(splash, kSecondESpot.left, kSecondESpot.top);
  // Only six rows are ever drawn.
  if (!std::equal(first_e.begin(), first_e.begin() + 6 * kShineSize,
                  second_e.begin())) {
    std::fprintf(stderr, "art: the splash differs at the two E spots\n");
    return false;
  }
  std::ostringstream s;
  s << "// Written by the art builder from the splash picture; do not edit.\n"
    << "// Frame 1 of each letter is the splash at its spot; frames 2 and 3\n"
    << "// add the small and the large sparkle in white.\n"
    << "#include \"gfx/tiles.h\"\n\nnamespace {\n\n";
  std::ostringstream defs;
  for (const ShineSpot& spot : kShineSpots) {
    const auto plain = CutSpot(splash, spot.left, spot.top);
    for (int frame = 1; frame <= 3; ++frame) {
      auto px = plain;
      if (frame > 1) {
        for (const Cell& c : frame == 2 ? kSmallSparkle : kLargeSparkle)
          px[static_cast<size_t>(c.row * kShineSize + c.column)] = 255;
      }
      const std::string name =
          std::string(spot.prefix) + "Shine" + std::to_string(frame);
      s << "constexpr uint8_t k" << name << "[49] = {" << ByteList(px)
        << "\n};\n";
      defs << "const ImageData " << name << "{k" << name << ", 49};\n";
    }
  }
  s << "\n}  // namespace\n\n" << defs.str();
  return WriteText(path, s.str());
}

bool WritePreviews(const std::string& dir,
                   const std::vector<Picture>& pictures) {
  std::filesystem::create_directories(dir);
  bool ok = true;
  for (const Picture& p : pictures) {
    ok &= pc::WriteIndexedPng(dir + "/" + p.name + ".png", p.canvas.width(),
                              p.canvas.height(), p.canvas.pixels().data(),
                              Palette1);
  }
  // The contact sheet: every picture at its place on a 320x200 screen,
  // with its name under it.
  constexpr int kColumns = 6, kCellW = 328, kCellH = 220;
  const int rows =
      (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
  Canvas sheet(kColumns * kCellW, rows * kCellH, 0, 0, pal::kShade[1]);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int cx = static_cast<int>(i % kColumns) * kCellW + 4;
    const int cy = static_cast<int>(i / kColumns) * kCellH + 4;
    Fill(sheet, {cx, cy, cx + 319, cy + 199}, pal::kBlack);
    const Canvas& c = pictures[i].canvas;
    const bool placed =
        c.left() + c.width() <= 320 && c.top() + c.height() <= 200;
    const int ox = placed ? c.left() : 0, oy = placed ? c.top() : 0;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x)
        sheet.Set(cx + ox + x, cy + oy + y,
                  c.pixels()[static_cast<size_t>(y * c.width() + x)]);
    Text(sheet, cx, cy + 202, std::to_string(i + 1) + " " + pictures[i].name,
         Font::kSmall, pal::kTextSoft, kNoShadow);
  }
  ok &= pc::WriteIndexedPng(dir + "/contact_sheet.png", sheet.width(),
                            sheet.height(), sheet.pixels().data(), Palette1);
  return ok;
}

}  // namespace art
