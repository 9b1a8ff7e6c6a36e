/*
 * Fits the screen into the window with whole-number arithmetic and maps window positions back by
 * rounding down.
 */
#include "hosts/common/screen_placement.h"

#include <algorithm>

#include "platform/machine.h"

namespace bittiler {
namespace {

// Rounds down for a positive b, where plain division would pull -1 / 2 to 0 and count a border
// position as screen pixel 0; here it gives -1.
int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

int ScreenPlacement::ScreenX(int x) const {
  return FloorDiv(x - left, scale);
}

int ScreenPlacement::ScreenY(int y) const {
  return FloorDiv(y - top, scale);
}

ScreenPlacement PlaceScreen(int window_width, int window_height) {
  ScreenPlacement placement;
  // A window smaller than the screen still gets scale 1 and negative offsets: a width of 600 puts
  // left at -20.
  placement.scale =
      std::max(1, std::min(window_width / kScreenWidth, window_height / kScreenHeight));
  placement.left = (window_width - kScreenWidth * placement.scale) / 2;
  placement.top = (window_height - kScreenHeight * placement.scale) / 2;
  placement.covers_window = window_width <= kScreenWidth * placement.scale &&
                            window_height <= kScreenHeight * placement.scale;
  return placement;
}

}  // namespace bittiler
