// The magnified canvas, the actual-size preview beside it and the operations that keep the two
// in agreement.
#pragma once

#include <optional>

#include "core/screen_layout.h"

namespace bittiler {

// 384 / size rounded: 24, 12, 6.
int CellSizeFor(int picture_size);
// The scratch area's top-left corner: the square touching the preview from above and left.
int ScratchX();
int ScratchY();

// The grid, or in the tiled view the copies of the preview.
void DrawGrid();
// The cursor cell from the pointer, clamped into the canvas.
void SetCursorFromPointer();
void FillCell(int row, int col, int colour);
// Empties a cell for FloodCell (nothing to do in the tiled view).
void BlankCell(int row, int col);
// Fills the inside of a cell already blank, as the transforms do after staging.
void FloodCell(int row, int col, int colour);
// Writes one picture pixel into the preview and its cell.
void PaintPixel(int row, int col, int colour);
bool PointerPaints();
void PenNormal(int colour);

struct CanvasCell {
  int row = 0;
  int col = 0;
};
// The cell a pen painted last (the one under the pointer, not its mirror image), for the line
// of a Shift+click; nothing before the first paint.
std::optional<CanvasCell> LastPaintedCell();
// The same as it stood on the canvas when painted: in the tiled view, in the copy the pointer
// was over (see PointerViewCell).
std::optional<CanvasCell> LastPaintedViewCell();
void NotePaintedCell(CanvasCell cell);
void ForgetPaintedCell();
// The row and column display, counted from 1, for this cell.
void PrintPosition(int row, int col);
void ShowPosition(int& marker_row, int& marker_col);
// The row and column markers where they stand, in the menu colour.
void DrawPositionMarkers();
void StagePicture();
// G: the grid lines hidden or shown again, the cells redrawn from the preview.
void SwitchGridLines();
// Captures BlankPicture and BlankCell for the current size from a cleared screen.
void CaptureBlankBlocks();

}  // namespace bittiler
