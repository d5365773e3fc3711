// Previews of whole screens: pictures with the game's tiles over them.
#pragma once

#include <string>
#include <vector>

#include "outputs.h"
#include "pictures.h"

namespace art {

bool WriteScreenPreviews(const std::string& dir,
                         const std::vector<Picture>& pictures);

}  // namespace art
