#include "core/stroke.h"

#include <cstddef>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/shape_cells.h"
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
  const CanvasCell to_view = PointerViewCell();
  if (active_ && button == button_ && press == press_) {
    // The line from the last cell as both stand on the canvas; that cell is painted already,
    // the cursor cell comes last.
    const auto line = LineCells({row_, col_}, {to_view.row, to_view.col});
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
      e.CursorRow = WrappedIndex(line[i].row);
      e.CursorCol = WrappedIndex(line[i].col);
      pen(colour);
    }
    e.CursorRow = to_row;
    e.CursorCol = to_col;
  }
  pen(colour);
  active_ = true;
  button_ = button;
  press_ = press;
  row_ = to_view.row;
  col_ = to_view.col;
}

}  // namespace bittiler
