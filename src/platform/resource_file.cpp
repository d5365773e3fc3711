#include <array>
#include <numeric>
#include <vector>

#include "machine/core/console.h"
#include "machine/core/dos_files.h"
#include "machine/core/program_end.h"
#include "platform/resource_blocks.h"
#include "platform/resources.h"

ImageData VelScreen, Title, BackGround, Author, QuitPrompt, Option, Instruct1,
    Instruct2, Instruct3, Instruct4, Instruct5, Instruct6, Instruct7, Instruct8,
    Instruct9, Instruct10, Instruct11, Instruct12, Instruct13, Instruct14,
    Instruct15, HighScore1, HighScore2, GameOver, PlayerPrompt1, PlayerPrompt2,
    PlayerHS1, PlayerHS2, Menu, InstructButton, PlayButton, HSButton,
    MainScreen;

// The blocks in file order; the three unused blocks are read past.
ImageData* const kResourceBlockPictures[kResourceBlockCount] = {
    &VelScreen,  &Title,         &BackGround,     &Author,     &QuitPrompt,
    nullptr,     &Option,        &Instruct1,      &Instruct2,  &Instruct3,
    &Instruct4,  &Instruct5,     &Instruct6,      &Instruct7,  &Instruct8,
    &Instruct9,  &Instruct10,    &Instruct11,     &Instruct12, &Instruct13,
    &Instruct14, &Instruct15,    &HighScore1,     &HighScore2, nullptr,
    &GameOver,   &PlayerPrompt1, &PlayerPrompt2,  &PlayerHS1,  &PlayerHS2,
    &Menu,       nullptr,        &InstructButton, &PlayButton, &HSButton,
    &MainScreen,
};

namespace {

// The bytes of each loaded picture, by block; the picture globals point
// into them. A new load replaces them, FreeImage lets one go.
std::array<std::vector<uint8_t>, kResourceBlockCount> g_block_bytes;

[[noreturn]] void EndWithMessage(const char* message) {
  pc::ConsoleClear();
  pc::ConsoleGotoXY(1, 1);
  pc::ConsoleWrite(message);
  pc::ExitProgram(0);
}

}  // namespace

ImageData InstructionPicture(int page) {
  ImageData* const pages[15] = {
      &Instruct1,  &Instruct2,  &Instruct3,  &Instruct4,  &Instruct5,
      &Instruct6,  &Instruct7,  &Instruct8,  &Instruct9,  &Instruct10,
      &Instruct11, &Instruct12, &Instruct13, &Instruct14, &Instruct15};
  if (page < 1 || page > 15) return {};
  return *pages[page - 1];
}

void LoadResources() {
  const size_t total = static_cast<size_t>(std::accumulate(
      kResourceBlockSizes, kResourceBlockSizes + kResourceBlockCount, 0));
  std::vector<uint8_t> file;
  // The file is only ever read, so a read-only copy works; DOS opened it
  // for update, which turned a write-protected file into "not found".
  if (pc::ReadFileBytes(kResourceFileName, total, file) != pc::FileRead::kOk) {
    EndWithMessage("GLINTER.DAT not found! Exiting program....");
  }
  pc::ConsoleGotoXY(1, 9);
  pc::ConsoleWrite("Reading data.");
  std::array<ImageData, kResourceBlockCount> blocks;
  const int whole = SplitResourceBlocks(file.data(), file.size(), blocks);
  for (int block = 0; block < kResourceBlockCount; ++block) {
    if (block >= whole) {
      // A short file would leave pictures half loaded; never draw garbage.
      EndWithMessage("GLINTER.DAT is damaged! Exiting program....");
    }
    if (ImageData* target = kResourceBlockPictures[block]) {
      const ImageData& source = blocks[static_cast<size_t>(block)];
      std::vector<uint8_t>& bytes = g_block_bytes[static_cast<size_t>(block)];
      bytes.assign(source.bytes, source.bytes + source.size);
      *target = {bytes.data(), source.size};
    }
    pc::ConsoleWrite(".");
  }
}

void FreeImage(ImageData& image) {
  if (image.bytes) {
    for (std::vector<uint8_t>& bytes : g_block_bytes) {
      if (bytes.data() == image.bytes) std::vector<uint8_t>().swap(bytes);
    }
  }
  image = {};
}
