/*
 * Paints a cell together with its mirror image, on the grid and in the preview, as one counted
 * change. PenForMode picks the pen for a drawing mode, and both mirrored pens do nothing unless
 * PointerPaints allows it.
 */
#include "core/mirror_pens.h"

#include "core/canvas.h"
#include "core/editor_state.h"
#include "platform/display.h"

namespace bittiler {
namespace {

struct Cell {
  int row;
  int col;
};

// Both cells are blanked before either is filled, and the stroke counts once.
void PaintPair(Cell first, Cell second, int colour) {
  for (const Cell& c : {first, second}) BlankCell(c.row, c.col);
  for (const Cell& c : {first, second}) FloodCell(c.row, c.col, colour);
  for (const Cell& c : {first, second}) PutPixel(kPreviewX + c.col, kPreviewY + c.row, colour);
  // Only the cell under the cursor is noted, not its mirror image.
  NotePaintedCell({first.row, first.col});
  CountChange();
}

}  // namespace

void PenTopBottom(int colour) {
  if (!PointerPaints()) return;
  const EditorState& e = Editor();
  // Rows count from 0: with size 32, row 3 pairs with row 28.
  PaintPair({e.CursorRow, e.CursorCol}, {e.PictureSize - 1 - e.CursorRow, e.CursorCol}, colour);
}

void PenLeftRight(int colour) {
  if (!PointerPaints()) return;
  const EditorState& e = Editor();
  PaintPair({e.CursorRow, e.CursorCol}, {e.CursorRow, e.PictureSize - 1 - e.CursorCol}, colour);
}

PenProcedure PenForMode(DrawingMode draw_mode) {
  switch (draw_mode) {
    case DrawingMode::TopBottom:
      return PenTopBottom;
    case DrawingMode::LeftRight:
      return PenLeftRight;
    case DrawingMode::Plain:
      break;
  }
  return PenNormal;
}

}  // namespace bittiler
