// The art builder: paints every picture, writes GLINTER.DAT and the tables
// the program links (block sizes, shine tiles), and PNG previews.
//
//   glinter_art FONT DAT_PATH GENERATED_DIR PREVIEW_DIR
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "outputs.h"
#include "pcx_encode.h"
#include "pictures.h"
#include "screen_previews.h"

namespace {

using art::Canvas;

// Pairs a block's name with a painter that has not run yet: building the list draws nothing, and
// the canvas appears only when paint() is called.
struct Block {
  const char* name;
  std::function<Canvas()> paint;
};

// The blocks of GLINTER.DAT in file order.
std::vector<Block> Blocks() {
  using namespace art;
  std::vector<Block> b = {
      {"VelScreen", PaintVelScreen},   {"Title", PaintTitle},
      {"BackGround", PaintBackGround}, {"Author", PaintAuthor},
      {"QuitPrompt", PaintQuitPrompt}, {"Spare6", [] { return PaintSpare(0); }},
      {"Option", PaintOption},
  };
  static const char* kInstruct[15] = {
      "Instruct1",  "Instruct2",  "Instruct3",  "Instruct4",  "Instruct5",
      "Instruct6",  "Instruct7",  "Instruct8",  "Instruct9",  "Instruct10",
      "Instruct11", "Instruct12", "Instruct13", "Instruct14", "Instruct15"};
  // The page number is captured by value because each lambda runs long after this loop has ended.
  // With seven blocks before them, page 1 lands at index 7 and page 15 at index 21.
  for (int page = 1; page <= 15; ++page)
    b.push_back(
        {kInstruct[page - 1], [page] { return PaintInstructionPage(page); }});
  // Order here is file order, not the painters' argument order: the three pressed buttons are
  // painted as 1, 0, 2.
  const std::vector<Block> rest = {
      {"HighScore1", [] { return PaintHighScore(1); }},
      {"HighScore2", [] { return PaintHighScore(2); }},
      {"Spare25", [] { return PaintSpare(1); }},
      {"GameOver", PaintGameOver},
      {"PlayerPrompt1", [] { return PaintPlayerPrompt(1); }},
      {"PlayerPrompt2", [] { return PaintPlayerPrompt(2); }},
      {"PlayerHS1", [] { return PaintPlayerHighScore(1); }},
      {"PlayerHS2", [] { return PaintPlayerHighScore(2); }},
      {"Menu", PaintMenu},
      {"Spare32", [] { return PaintSpare(2); }},
      {"InstructButton", [] { return PaintMenuButtonPressed(1); }},
      {"PlayButton", [] { return PaintMenuButtonPressed(0); }},
      {"HSButton", [] { return PaintMenuButtonPressed(2); }},
      {"MainScreen", PaintMainScreen},
  };
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when a font, the block count or a writer fails, and 0 on
// success.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s FONT DAT_PATH GENERATED_DIR PREVIEW_DIR\n",
                 argv[0]);
    return 2;
  }
  // Must come before the painting loop, since lettering is drawn from the fonts loaded here.
  if (!art::LoadFonts(argv[1])) return 1;
  const std::string dat_path = argv[2], gen_dir = argv[3],
                    preview_dir = argv[4];

  std::vector<art::Picture> pictures;
  for (const Block& block : Blocks()) {
    art::Picture p{block.name, block.paint(), {}};
    p.encoded =
        art::EncodePcx(p.canvas.pixels(), p.canvas.width(), p.canvas.height());
    pictures.push_back(std::move(p));
  }
  // 7 + 15 + 14 blocks make 36. The check runs before any output is opened, so a wrong list leaves
  // the existing files untouched.
  if (pictures.size() != 36) {
    std::fprintf(stderr, "art: %zu blocks, expected 36\n", pictures.size());
    return 1;
  }

  // Points into the vector, so nothing may be added to pictures from here on.
  const art::Picture* splash = &pictures[0];
  // The chain stops at the first writer that fails; outputs written before it stay on disk.
  bool ok =
      art::WriteDat(dat_path, pictures) &&
      art::WriteResourceSizes(gen_dir + "/resource_sizes.cpp", pictures) &&
      art::WriteShineTiles(gen_dir + "/shine_tiles.cpp", splash->canvas) &&
      art::WritePreviews(preview_dir, pictures) &&
      art::WriteScreenPreviews(preview_dir, pictures);
  return ok ? 0 : 1;
}
