// The way out: the exit command with its unsaved-picture question, and the farewell card over
// which the mascot flies once before the program ends.
#pragma once

#include <string_view>
#include <vector>

namespace bittiler {

// Where comments go, in the chosen language and, unless that is English, in English under it;
// the title screen shows them too.
std::vector<std::string_view> ContactLines();

// Returns to the editor when the user keeps an unsaved picture; otherwise does not return.
void ExitCommand();
// Never returns: ends the program (throws ProgramEnd) after the animation.
[[noreturn]] void ShowFarewell();

}  // namespace bittiler
