#pragma once

#include <string_view>

namespace bittiler {

// Before a step that throws the picture away: two tones, "この絵は未保存ですよ (^^;)", the
// command's name on the row above "します？", and the yes/no prompt. Everything printed is
// removed again; true for yes, given only by a press aimed at a box.
bool AskDiscardUnsaved(std::string_view command_name);

}  // namespace bittiler
