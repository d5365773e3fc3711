// The split of GLINTER.DAT into its pictures, apart from the file itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/image.h"
#include "platform/resources.h"

// Cuts the first `size` bytes of `file` into the blocks of
// kResourceBlockSizes, in file order: blocks[i] points into `file`. Returns
// how many blocks are whole; the blocks from there on are left empty (a
// short file holds only the first ones). Bytes past the last block are not
// looked at.
int SplitResourceBlocks(const uint8_t* file, size_t size,
                        std::array<ImageData, kResourceBlockCount>& blocks);
