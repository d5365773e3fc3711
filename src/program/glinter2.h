// GLINTER2: the program's entry (start-up, the menu loop, shutdown).
#pragma once

// Runs the whole program; returns the exit status of a normal end.
int GlinterMain();

// The window was closed (or an ending signal): save the settings if they
// were loaded and return to text mode.
void GlinterShutdownAfterClose();
