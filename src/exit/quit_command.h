// Quit, "お わ り": the way out, with the unsaved-picture question, through the farewell card.
#pragma once

namespace bittiler {

// Returns to the editor when the user keeps an unsaved picture; otherwise does not return.
void QuitCommand();

}  // namespace bittiler
