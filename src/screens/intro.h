#pragma once

void Introduction(int SBAddress);
void IntroMusic(int SBAddress);
