// The main module's loop: wait for a click, classify it by button and screen region, and run
// the pen, the colour pick or a menu command.
#pragma once

#include <functional>
#include <optional>

#include "core/main_screen.h"
#include "core/screen_layout.h"

namespace bittiler {

// Palette, blank swatch, editor state and main screen, right after the size selection.
void StartEditing();
// Runs until the program ends (throws ProgramEnd). The second click of a double click on the
// size box, `size_click`, paints nothing.
[[noreturn]] void MainLoop(std::optional<ClickMark> size_click = std::nullopt);
// The loop waits for a click between commands: the picture is whole and no command is half-done.
bool AtMainLoopWait();
// Called at every such wait once the screen, its marks and the recovery copy are up to date,
// the waits a key already typed ends at once included; kept until the next call replaces it.
void WatchMainLoopWaits(std::function<void()> watcher);

}  // namespace bittiler
