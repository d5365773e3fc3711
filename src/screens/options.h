#pragma once

void FindOption(int SBAddress);
