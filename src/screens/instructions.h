#pragma once

void EnterInstructions();
int MouseInstructionOption1(int InstructionOption);
int MouseInstructionOption(int InstructionOption);
int MouseInstructionOption2(int InstructionOption);
