#include "core/stroke.h"

#include <cstdlib>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/tiled_view.h"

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
    // In the tiled view the line may leave the picture at one edge and come in at the other.
    const int end_row = NearerEnd(row_, to_row);
    const int end_col = NearerEnd(col_, to_col);
    const int d_col = std::abs(end_col - col_);
    const int d_row = -std::abs(end_row - row_);
    const int step_col = col_ < end_col ? 1 : -1;
    const int step_row = row_ < end_row ? 1 : -1;
    int error = d_col + d_row;
    int row = row_;
    int col = col_;
    while (row != end_row || col != end_col) {
      const int twice = 2 * error;
      if (twice >= d_row) {
        error += d_row;
        col += step_col;
      }
      if (twice <= d_col) {
        error += d_col;
        row += step_row;
      }
      if (row == end_row && col == end_col) break;
      e.CursorRow = WrappedIndex(row);
      e.CursorCol = WrappedIndex(col);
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
