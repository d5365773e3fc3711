// A DOS program that ends with a message leaves it on the screen. The
// window keeps a final text screen up until a key, a click or a close, so
// that the message can be read; replays and closed windows end at once.
#pragma once

#include "machine/core/machine.h"
#include "machine/window/window_backend.h"

namespace pc::window {

// When the game ended on a text message of its own in the window (a
// start-up that cannot go on: GLINTER.DAT missing), writes that message
// as one line to standard error too, for a player who started it from a
// terminal. Nothing when the window never opened (the backend said why),
// the window was closed, or the game ended as it should.
void ReportFinalText(const Machine& machine, bool window_shown);

// Called by the program's top after the game ended and before
// WindowBackend::Finish. Waits through the machine's own polls, so that it
// idles as the game does and ends on a close or a signal.
void LingerOnFinalText(Machine& machine, WindowBackend& backend);

}  // namespace pc::window
