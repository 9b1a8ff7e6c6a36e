#include "program/help_page.h"

#include <cstdint>
#include <vector>

#include "core/error_display.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/encoding.h"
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
constexpr int kFirstLineRow = 5;
constexpr int kFrameColour = 3;
constexpr int kTitleColour = 6;
constexpr int kKeysColour = 5;
constexpr int kTextColour = 7;

// Cut at `end`, the last column it may reach.
void PrintAt(int row, int column, int colour, std::string_view text, int end = kBoxRight - 1) {
  SetTextColour(colour);
  Locate(row, column);
  PrintText(CutToCells(text, end + 1 - column));
}

void DrawPage(std::span<const HelpLine> lines) {
  SetTextColour(kFrameColour);
  Util::TextRect box;
  Util::MakeRect(box, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  Util::DrawRuledBox(box);
  PrintAt(kBoxTop + 2, kKeysColumn, kTitleColour, Tr(Msg::HelpTitle));
  int row = kFirstLineRow;
  for (const HelpLine& line : lines) {
    PrintAt(row, kKeysColumn, kKeysColour, line.keys, kTextColumn - 2);
    PrintAt(row, kTextColumn, kTextColour, Tr(line.does));
    ++row;
  }
  PrintAt(kBoxBottom - 2, kKeysColumn, kFrameColour, Tr(Msg::HelpReturn));
}

}  // namespace

std::vector<HelpLine> HelpLines() {
  std::vector<HelpLine> lines;
  for (const CommandRecord& command : Commands()) {
    for (const CommandKey& key : command.keys) {
      if (key.Listed()) lines.push_back({key.name, command.KeyDoes(key)});
    }
  }
  return lines;
}

void ShowHelpPage() {
  // The whole layer: the saved span reaches one cell beyond each side.
  Util::TextRect layer;
  Util::MakeRect(layer, 2, 1, kTextColumns - 1, kTextRows);
  std::vector<std::uint16_t> saved(Util::RectBufSize(layer));
  Util::SaveText(layer, saved);
  const int colour = TextColour();
  // The blank page the dialogs use, so the picture does not show through the text.
  SetPages(0, 0);
  ClearScreen();
  DrawPage(HelpLines());
  WaitForAcknowledgement();
  Util::RestoreText(layer, saved);
  SetPages(1, 1);
  SetTextColour(colour);
}

}  // namespace bittiler
