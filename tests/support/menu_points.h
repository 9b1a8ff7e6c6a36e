// Where a test clicks to choose a menu command or a choice-panel answer: the middle of each box.
#pragma once

#include <stdexcept>

#include "core/screen_layout.h"
#include "program/command_table.h"

namespace bittiler::testing {

struct ScreenPoint {
  int x;
  int y;
};

constexpr ScreenPoint Middle(const ScreenBox& box) {
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// The middle of the command's menu box, wherever its record puts it.
inline ScreenPoint BoxPoint(CommandId id) {
  const CommandRecord& command = CommandFor(id);
  if (!command.box) throw std::logic_error("the command has no menu box");
  return Middle(MenuBox(command.box->column, command.box->band));
}

// The Mirror label's text colour for each pen: white, red for top-bottom, yellow for left-right.
inline constexpr int kPlainPenLabelColour = 7;
inline constexpr int kTopBottomLabelColour = 2;
inline constexpr int kLeftRightLabelColour = 6;

inline constexpr ScreenPoint kUpperAnswer =
    Middle({kPanelLeft, kPanelTop, kPanelRight, kPanelMiddle});
inline constexpr ScreenPoint kLowerAnswer =
    Middle({kPanelLeft, kPanelMiddle, kPanelRight, kPanelBottom});

}  // namespace bittiler::testing
