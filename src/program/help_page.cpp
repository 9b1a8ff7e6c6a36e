/*
 * Turns the command records into key lines, cuts them into pages and shows these one at a time on
 * the text layer. HelpKey first saves the layer and the text colour, then draws a page and waits,
 * over and over, and at the end puts back what it changed. The pages are spans into the vector of
 * lines, so that vector has to outlive them unchanged.
 */
#include "program/help_page.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/error_display.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/encoding.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "platform/text_box.h"
#include "program/command_table.h"

namespace bittiler {
namespace {

constexpr int kBoxLeft = 3;
constexpr int kBoxTop = 2;
constexpr int kBoxRight = 78;
constexpr int kBoxBottom = 24;
constexpr int kKeysColumn = 7;
constexpr int kTextColumn = 24;
// With 17 lines a page, they fill rows 5 to 21, right above the closing line in row 22;
// kHelpLinesPerPage and the box rows have to change together.
constexpr int kFirstLineRow = 5;
constexpr int kFrameColour = 3;
constexpr int kTitleColour = 6;
constexpr int kKeysColour = 5;
constexpr int kTextColour = 7;

// Cut at `end`, the last column it may reach.
void PrintAt(int row, int column, int colour, std::string_view text, int end = kBoxRight - 1) {
  SetTextColour(colour);
  Locate(row, column);
  // Column `end` itself may be used, hence the 1: text from column 24 to 77 gets 54 cells.
  PrintText(CutToCells(text, end + 1 - column));
}

// "1/2" beside the title when there is more than one page.
std::string PageNumber(std::size_t page, std::size_t pages) {
  if (pages < 2) return "";
  return std::to_string(page + 1) + "/" + std::to_string(pages);
}

void DrawPage(std::span<const HelpLine> lines, std::size_t page, std::size_t pages) {
  SetTextColour(kFrameColour);
  Util::TextRect box;
  Util::MakeRect(box, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  Util::DrawRuledBox(box);
  PrintAt(kBoxTop + 2, kKeysColumn, kTitleColour, Tr(Msg::HelpTitle));
  const std::string number = PageNumber(page, pages);
  // "1/2" starts at 78 - 2 - 3 = 73 and ends in column 75, which leaves two columns before the
  // frame.
  const int number_column = kBoxRight - 2 - static_cast<int>(number.size());
  if (!number.empty()) PrintAt(kBoxTop + 2, number_column, kTitleColour, number);
  int row = kFirstLineRow;
  for (const HelpLine& line : lines) {
    PrintAt(row, kKeysColumn, kKeysColour, line.keys, kTextColumn - 2);
    PrintAt(row, kTextColumn, kTextColour, Tr(line.does));
    ++row;
  }
  const Msg last = page + 1 < pages ? Msg::HelpNextPage : Msg::HelpReturn;
  PrintAt(kBoxBottom - 2, kKeysColumn, kFrameColour, Tr(last));
}

}  // namespace

std::vector<HelpLine> HelpLines() {
  std::vector<HelpLine> lines;
  for (const CommandRecord& command : Commands()) {
    for (const CommandKey& key : command.keys) {
      // Skips unused slots of the key array too, as their names are empty by default.
      if (key.Listed()) lines.push_back({key.name, command.KeyDoes(key)});
    }
  }
  return lines;
}

std::vector<std::span<const HelpLine>> HelpPages(std::span<const HelpLine> lines) {
  std::vector<std::span<const HelpLine>> pages;
  for (std::size_t at = 0; at < lines.size(); at += kHelpLinesPerPage) {
    // The last page takes the rest: 40 lines give pages of 17, 17 and 6.
    pages.push_back(lines.subspan(at, std::min<std::size_t>(kHelpLinesPerPage, lines.size() - at)));
  }
  // Without this, HelpKey's loop would show nothing when there are no lines.
  if (pages.empty()) pages.emplace_back();
  return pages;
}

void HelpKey() {
  // The whole layer: the saved span reaches one cell beyond each side.
  Util::TextRect layer;
  Util::MakeRect(layer, 2, 1, kTextColumns - 1, kTextRows);
  std::vector<std::uint16_t> saved(Util::RectBufSize(layer));
  Util::SaveText(layer, saved);
  // Read before DrawPage, which leaves its own colour set.
  const int colour = TextColour();
  // The blank page the dialogs use, so the picture does not show through the text.
  SetPages(0, 0);
  const std::vector<HelpLine> lines = HelpLines();
  const auto pages = HelpPages(lines);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    ClearScreen();
    DrawPage(pages[page], page, pages.size());
    // Esc closes the page from any page.
    const std::uint16_t key = WaitForAcknowledgement();
    // The scan code is the high byte of the key word. A zero word, like any key but Esc, moves on
    // to the next page.
    if (QuitRequested() || (key != 0 && (key >> 8) == kScanEsc)) break;
  }
  Util::RestoreText(layer, saved);
  SetPages(1, 1);
  SetTextColour(colour);
}

}  // namespace bittiler
