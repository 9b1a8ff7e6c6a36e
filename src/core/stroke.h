// A stroke: the cells a held button paints. Each newly reached cell is joined to the one before
// by a straight line of cells, so a drag faster than the polling leaves no gaps.
#pragma once

#include <cstdint>

#include "core/mirror_pens.h"

namespace bittiler {

class Stroke {
 public:
  // Paints the cursor cell with `pen`, after the cells on the line from the cell this stroke
  // reached last. Another button or another press starts a new stroke.
  void Paint(PenProcedure pen, int colour, int button, std::uint32_t press);
  // The next paint starts afresh.
  void End() { active_ = false; }
  // The next paint of this button and press joins the cursor cell to (row, col) as it stands on
  // the canvas (PointerViewCell), as if the stroke had reached that cell: the line of a
  // Shift+click from the last painted cell.
  void ContinueFrom(int row, int col, int button, std::uint32_t press) {
    active_ = true;
    row_ = row;
    col_ = col;
    button_ = button;
    press_ = press;
  }
  // Calls of Paint so far.
  std::uint32_t Paints() const { return paints_; }

 private:
  std::uint32_t paints_ = 0;
  bool active_ = false;
  int button_ = 0;
  std::uint32_t press_ = 0;
  int row_ = 0;  // the last cell reached, as it stands on the canvas
  int col_ = 0;
};

}  // namespace bittiler
