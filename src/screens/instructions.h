// The instructions pager: fifteen pages, each with its own buttons.
#pragma once

// Called by MenuScreen for Instructions. Draws page 1 and pages on through
// the buttons painted on the pages until one is left by its MENU button;
// returns with the cursor hidden and the last page on screen.
void EnterInstructions();

// The click waits of the pages. Each shows the cursor, busy-waits for a
// click on one of the page's buttons (X at the press, Y after the
// release), hides the cursor and returns the page to show next, or 99 to
// leave. They draw nothing; EnterInstructions calls the one for the page
// shown. InstructionOption is that page (1 to 15).
int MouseInstructionOption1(int InstructionOption);  // page 1: next, leave
int MouseInstructionOption(
    int InstructionOption);  // pages 2-14: next, back, leave
int MouseInstructionOption2(int InstructionOption);  // page 15: back, leave
