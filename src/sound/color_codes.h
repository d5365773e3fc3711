// The colour codes of the four pads, blue to green: the scan codes of the
// keys 1 to 4 that answer them.
#pragma once

constexpr int kBlue = 2;
constexpr int kRed = 3;
constexpr int kYellow = 4;
constexpr int kGreen = 5;
