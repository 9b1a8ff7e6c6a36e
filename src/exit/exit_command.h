// The way out: the exit command with its unsaved-picture question, and the farewell card over
// which the mascot flies once before the program ends.
#pragma once

namespace bittiler {

// Where comments go; the title screen shows them too.
inline constexpr const char* kContactLines[] = {
    "ご意見・ご感想は README.md の案内へどうぞ",
    "Comments and reports: see README.md",
};

// Returns to the editor when the user keeps an unsaved picture; otherwise does not return.
void ExitCommand();
// Never returns: ends the program (throws ProgramEnd) after the animation.
[[noreturn]] void ShowFarewell();

}  // namespace bittiler
