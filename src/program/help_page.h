// The help page of F1 and ?: every key and modifier click of the main screen, from the command
// records, on the text layer over a blank page. Any key or click closes it and the main screen
// is back exactly as it was.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/catalogue.h"

namespace bittiler {

struct HelpLine {
  std::string_view keys;  // "Ctrl+Z"
  Msg does;
};

// Every key line of the records, in their order.
std::vector<HelpLine> HelpLines();

void ShowHelpPage();

}  // namespace bittiler
