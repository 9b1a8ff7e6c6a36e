// The main module's loop: wait for a click, classify it by button and screen region, and run
// the pen, the colour pick or a menu command.
#pragma once

namespace bittiler {

// Palette, blank swatch, editor state and main screen, right after the size selection.
void StartEditing();
// Runs until the program ends (throws ProgramEnd).
[[noreturn]] void MainLoop();
// The loop waits for a click between commands: the picture is whole and no command is half-done.
bool AtMainLoopWait();

}  // namespace bittiler
