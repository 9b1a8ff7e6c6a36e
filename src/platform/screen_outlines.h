// Outlines shown over a graphics page without being part of it, as the pointer arrow is: the
// frame draws them, and the page's pixels under them stay as they are. The editor shows its
// selection, keyboard cursor and the cell under the pointer this way.
#pragma once

#include <vector>

namespace bittiler {

struct ScreenOutline {
  int page = 1;  // shown only while this page is
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int colour = 0;       // a palette index
  bool dashed = false;  // short dashes of the colour and of colour 0, seen on any picture
  bool operator==(const ScreenOutline&) const = default;
};

// Replaces the outlines shown.
void ShowOutlines(std::vector<ScreenOutline> outlines);
const std::vector<ScreenOutline>& ShownOutlines();
// Whether a dashed outline shows its colour (rather than colour 0) at (x, y).
constexpr bool DashShowsColour(int x, int y) {
  return (x + y) / 3 % 2 == 0;
}

}  // namespace bittiler
