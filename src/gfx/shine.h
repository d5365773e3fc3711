// The logo shine of the company splash.
#pragma once

// Two passes of nine twinkles over the splash; returns after the last
// frame. Expects VelScreen on screen with Palette2 loaded.
void VelmoraShine();
