// One answer during play: 1 for a confirmed quit, or a colour code 2..5.
#pragma once

int UserInput();
