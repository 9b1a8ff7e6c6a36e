// Where a test clicks to choose a menu item or a choice-panel answer: the middle of each box.
#pragma once

#include "core/screen_layout.h"

namespace bittiler::testing {

struct ScreenPoint {
  int x;
  int y;
};

constexpr ScreenPoint Middle(const ScreenBox& box) {
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

inline constexpr int kLeftMenuX = Middle(MenuBox(MenuColumn::Left, 1)).x;
inline constexpr int kRightMenuX = Middle(MenuBox(MenuColumn::Right, 1)).x;

// The middle of band 1-7 of a menu column.
constexpr ScreenPoint LeftItem(int band) {
  return Middle(MenuBox(MenuColumn::Left, band));
}
constexpr ScreenPoint RightItem(int band) {
  return Middle(MenuBox(MenuColumn::Right, band));
}

inline constexpr ScreenPoint kUpperAnswer =
    Middle({kPanelLeft, kPanelTop, kPanelRight, kPanelMiddle});
inline constexpr ScreenPoint kLowerAnswer =
    Middle({kPanelLeft, kPanelMiddle, kPanelRight, kPanelBottom});

}  // namespace bittiler::testing
