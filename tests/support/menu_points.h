// Where a test clicks to choose a menu item or a choice-panel answer.
#pragma once

namespace bittiler::testing {

struct ScreenPoint {
  int x;
  int y;
};

inline constexpr int kLeftMenuX = 450;
inline constexpr int kRightMenuX = 530;

// The middle of band 1-7 of a menu column.
inline constexpr ScreenPoint LeftItem(int band) {
  return {kLeftMenuX, 263 + 16 * band};
}
inline constexpr ScreenPoint RightItem(int band) {
  return {kRightMenuX, 263 + 16 * band};
}

inline constexpr ScreenPoint kUpperAnswer{530, 230};
inline constexpr ScreenPoint kLowerAnswer{530, 250};

}  // namespace bittiler::testing
