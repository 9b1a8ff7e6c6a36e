// The farewell card over which the mascot flies once before the program ends.
#pragma once

#include <string_view>
#include <vector>

namespace bittiler {

// Where comments go, in the chosen language and, unless that is English, in English under it;
// the title screen shows them too.
std::vector<std::string_view> ContactLines();

// Never returns: ends the program (throws ProgramEnd) after the animation.
[[noreturn]] void ShowFarewell();

}  // namespace bittiler
