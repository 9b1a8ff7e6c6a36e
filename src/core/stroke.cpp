#include "core/stroke.h"

#include <cstdlib>

#include "core/canvas.h"
#include "core/editor_state.h"

namespace bittiler {

void Stroke::Paint(PenProcedure pen, int colour, int button, std::uint32_t press) {
  EditorState& e = Editor();
  ++paints_;
  if (!PointerPaints()) {
    active_ = false;  // off the canvas: coming back starts a new stroke, not a line across
    return;
  }
  const int to_row = e.CursorRow;
  const int to_col = e.CursorCol;
  if (active_ && button == button_ && press == press_) {
    // Bresenham from the last cell; that cell is painted already, the cursor cell comes last.
    const int d_col = std::abs(to_col - col_);
    const int d_row = -std::abs(to_row - row_);
    const int step_col = col_ < to_col ? 1 : -1;
    const int step_row = row_ < to_row ? 1 : -1;
    int error = d_col + d_row;
    int row = row_;
    int col = col_;
    while (row != to_row || col != to_col) {
      const int twice = 2 * error;
      if (twice >= d_row) {
        error += d_row;
        col += step_col;
      }
      if (twice <= d_col) {
        error += d_col;
        row += step_row;
      }
      if (row == to_row && col == to_col) break;
      e.CursorRow = row;
      e.CursorCol = col;
      pen(colour);
    }
    e.CursorRow = to_row;
    e.CursorCol = to_col;
  }
  pen(colour);
  active_ = true;
  button_ = button;
  press_ = press;
  row_ = to_row;
  col_ = to_col;
}

}  // namespace bittiler
