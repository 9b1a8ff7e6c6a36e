// The help page of F1 and ?: every key and modifier click of the main screen, from the command
// records, on the text layer over a blank page. When they fill more than one page, a key or
// click turns to the next; on the last one, or Esc on any, it closes the page and the main
// screen is back exactly as it was.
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

// The lines a page holds, between the title and the last line.
inline constexpr int kHelpLinesPerPage = 17;

// Every key line of the records, in their order.
std::vector<HelpLine> HelpLines();
// The lines cut into pages of kHelpLinesPerPage; at least one page.
std::vector<std::span<const HelpLine>> HelpPages(std::span<const HelpLine> lines);

void HelpKey();

}  // namespace bittiler
