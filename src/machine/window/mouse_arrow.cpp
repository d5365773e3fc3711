/*
 * Holds the arrow's picture as text. An edited row must keep its sixteen characters, since the
 * array's type fixes the number of rows but not their length.
 */
#include "machine/window/mouse_arrow.h"

namespace pc::window {

const char* const kArrowShape[kArrowSize] = {
    "X...............",
    "XX..............",
    "XoX.............",
    "XooX............",
    "XoooX...........",
    "XooooX..........",
    "XoooooX.........",
    "XooooooX........",
    "XoooooooX.......",
    "XooooooooX......",
    "XoooooXXXXX.....",
    "XooXooX.........",
    "XoX.XooX........",
    "XX..XooX........",
    "X....XooX.......",
    "......XX........",
};

}  // namespace pc::window
