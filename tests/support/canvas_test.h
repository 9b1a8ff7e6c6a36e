// For tests that work on the canvas: where its cells and the tiled view's pixels are on the
// screen, and a fixture that presses keys and drags with the shift keys held.
#pragma once

#include <cstdint>
#include <optional>

#include "core/editor_state.h"
#include "core/history.h"
#include "core/screen_layout.h"
#include "core/tiled_view.h"
#include "platform/keyboard.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler::testing {

// The middle of cell (row, col) of the grid at the picture's size now.
inline ScreenPoint CellPoint(int row, int col) {
  const int k = Editor().CellSize;
  return {kCanvasLeft + col * k + k / 2, kCanvasTop + row * k + k / 2};
}

// The middle of picture pixel (row, col) of copy (copy_row, copy_col) in the tiled view.
inline ScreenPoint CopyPoint(int copy_row, int copy_col, int row, int col) {
  const int n = Editor().PictureSize;
  const int s = TileScale(n);
  return {kTilesLeft + copy_col * n * s + col * s + s / 2,
          kTilesTop + copy_row * n * s + row * s + s / 2};
}

class CanvasTest : public EditorTest {
 protected:
  void Key(char legend, std::uint8_t shift = 0) { KeyWord(*KeyWordForLegend(legend), shift); }
  void KeyWord(std::uint16_t word, std::uint8_t shift = 0) {
    rig().Hold(shift);
    rig().Key(word);
    rig().Hold(0);
  }
  void Drag(ScreenPoint from, ScreenPoint to, MouseButton button = MouseButton::Left,
            std::uint8_t shift = 0) {
    rig().Hold(shift);
    rig().Move(from.x, from.y);
    rig().Press(button);
    rig().Move(to.x, to.y);
    rig().Release(button);
    rig().Hold(0);
  }
  // The picture the test starts from, as if loaded: the history's first step.
  static void Begin(const Picture& picture) {
    DrawPicture(picture);
    ResetHistory();
  }
};

}  // namespace bittiler::testing
