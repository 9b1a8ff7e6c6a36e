/*
 * Keeps a picture pixel in two places on the screen, as one dot in the preview and one magnified
 * cell on the canvas, and reads the preview when the cells are drawn again. Cell drawing is split
 * into BlankCell and FloodCell, which choose the grid, gridless or tiled way from the editor's
 * flags, so their callers need not ask. CaptureBlankBlocks has to run for the current size before
 * BlankCell or StagePicture pastes what it stored.
 */
#include "core/canvas.h"

#include <cmath>

#include "core/editor_state.h"
#include "core/readable_lines.h"
#include "core/tiled_view.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/text.h"

namespace bittiler {
namespace {

std::optional<CanvasCell> g_last_painted;
std::optional<CanvasCell> g_last_painted_view;

// Where a marker of cell `index` starts along its strip.
int MarkerStart(int canvas_start, int index) {
  const int k = Editor().CellSize;
  // The middle of the cell less half the marker: with cells of 24, cell 2 has its middle 48 + 12 =
  // 60 pixels along.
  return canvas_start + index * k + k / 2 - kMarkerLength / 2;
}

void ColumnMarker(int col, int colour) {
  const int left = MarkerStart(kCanvasLeft, col);
  FillBox(left, kColumnMarkerTop, left + kMarkerLength - 1, kColumnMarkerBottom, colour);
}

void RowMarker(int row, int colour) {
  const int top = MarkerStart(kCanvasTop, row);
  FillBox(kRowMarkerLeft, top, kRowMarkerRight, top + kMarkerLength - 1, colour);
}

}  // namespace

int CellSizeFor(int picture_size) {
  return static_cast<int>(std::nearbyint(static_cast<double>(kCanvasEdge) / picture_size));
}

int ScratchX() {
  return kPreviewX - Editor().PictureSize;
}
int ScratchY() {
  return kPreviewY - Editor().PictureSize;
}

void DrawGrid() {
  const EditorState& e = Editor();
  if (e.TiledView) {
    DrawTiledView();
    return;
  }
  if (e.GridHidden) {
    DrawBox(kCanvasLeft, kCanvasTop, kCanvasRight, kCanvasBottom, e.GridColour);
    return;
  }
  // The bound is inclusive because n cells need n + 1 lines: 16 cells of 24 end with a line at
  // 384.
  for (int k = 0; k <= e.ColumnCount; ++k) {
    DrawLine(kCanvasLeft, kCanvasTop + k * e.CellSize, kCanvasRight, kCanvasTop + k * e.CellSize,
             e.GridColour);
  }
  for (int k = 0; k <= e.RowCount; ++k) {
    DrawLine(kCanvasLeft + k * e.CellSize, kCanvasTop, kCanvasLeft + k * e.CellSize, kCanvasBottom,
             e.GridColour);
  }
}

void SetCursorFromPointer() {
  EditorState& e = Editor();
  if (e.TiledView) {
    TiledPixelAt(e.PointerX, e.PointerY, e.CursorRow, e.CursorCol);
    return;
  }
  const auto cell = [&](int position) {
    return static_cast<int>(std::floor(static_cast<double>(position - kCanvasTop) / e.CellSize));
  };
  int row = cell(e.PointerY);
  int col = cell(e.PointerX);
  // A pointer outside the canvas still gives the nearest edge cell: with 16 cells of 24, offset
  // 384 gives 16 and becomes 15.
  if (row < 0) row = 0;
  if (row > e.RowCount - 1) row = e.RowCount - 1;
  if (col < 0) col = 0;
  if (col > e.ColumnCount - 1) col = e.ColumnCount - 1;
  e.CursorRow = row;
  e.CursorCol = col;
}

// Blanks first because the flood takes the grid colour as its edge, and a cell already in that
// colour would leave it no inside to fill.
void FillCell(int row, int col, int colour) {
  BlankCell(row, col);
  FloodCell(row, col, colour);
}

void BlankCell(int row, int col) {
  if (Editor().TiledView) return;  // a tiled pixel is drawn whole, never flood-filled
  const int k = Editor().CellSize;
  PasteBlock(11 + col * k, 11 + row * k, Buffers().BlankCell, PasteMode::Copy);
}

void FloodCell(int row, int col, int colour) {
  if (Editor().TiledView) {
    DrawTiledPixel(row, col, colour);
    return;
  }
  if (Editor().GridHidden) {
    // Without lines to stop a flood the cell is a box: its inside and the lines above and left
    // of it, short of the frame round the canvas.
    const int k = Editor().CellSize;
    // Neighbouring boxes meet without a gap: with cells of 6, column 2 covers offsets 12 to 17 and
    // column 3 starts at 18.
    FillBox(col == 0 ? kCanvasLeft + 1 : kCanvasLeft + col * k,
            row == 0 ? kCanvasTop + 1 : kCanvasTop + row * k, kCanvasLeft - 1 + (col + 1) * k,
            kCanvasTop - 1 + (row + 1) * k, colour);
    return;
  }
  const int k = Editor().CellSize;
  FloodFill(13 + col * k, 13 + row * k, colour, Editor().GridColour);
}

// Does not blank the cell, so while the grid shows it must be blank already, as StagePicture
// leaves it; FillCell is for a cell that holds a colour.
void PaintPixel(int row, int col, int colour) {
  PutPixel(kPreviewX + col, kPreviewY + row, colour);
  FloodCell(row, col, colour);
}

bool PointerPaints() {
  const EditorState& e = Editor();
  return e.PointerX < kPenReachEnd && e.PointerY > kCanvasTop && e.PointerY < kCanvasBottom;
}

// Paints at the cursor cell, not at the pointer, so SetCursorFromPointer has to run first. The
// change is counted even when the pixel already had this colour.
void PenNormal(int colour) {
  if (!PointerPaints()) return;
  EditorState& e = Editor();
  FillCell(e.CursorRow, e.CursorCol, colour);
  PutPixel(kPreviewX + e.CursorCol, kPreviewY + e.CursorRow, colour);
  NotePaintedCell({e.CursorRow, e.CursorCol});
  CountChange();
}

std::optional<CanvasCell> LastPaintedCell() {
  return g_last_painted;
}

std::optional<CanvasCell> LastPaintedViewCell() {
  return g_last_painted_view;
}

void NotePaintedCell(CanvasCell cell) {
  g_last_painted = cell;
  // A cell under the pointer stands where the pointer is; one painted for it elsewhere (the
  // start of a line) in the copy of its own number.
  const CanvasCell view = PointerViewCell();
  const bool under_pointer =
      WrappedIndex(view.row) == cell.row && WrappedIndex(view.col) == cell.col;
  // The view cell keeps the number of the copy under the pointer, which is why the test above
  // compares wrapped indexes.
  g_last_painted_view = under_pointer ? view : cell;
}

void ForgetPaintedCell() {
  g_last_painted.reset();
  g_last_painted_view.reset();
}

void PrintPosition(int row, int col) {
  Locate(3, 54);
  PrintText(Tr(Msg::PositionRow));
  PrintNumber(row + 1, LineEnd::NewLine);
  Locate(3, 64);
  PrintText(Tr(Msg::PositionColumn));
  PrintNumber(col + 1, LineEnd::NewLine);
}

void ShowPosition(int& marker_row, int& marker_col) {
  const EditorState& e = Editor();
  PrintPosition(e.CursorRow, e.CursorCol);
  // The arguments still hold the old place here. Erasing comes before drawing, or a marker that
  // has not moved would be wiped out.
  ColumnMarker(marker_col, 0);
  ColumnMarker(e.CursorCol, MenuColour());
  RowMarker(marker_row, 0);
  RowMarker(e.CursorRow, MenuColour());
  marker_row = e.CursorRow;
  marker_col = e.CursorCol;
}

void DrawPositionMarkers() {
  const EditorState& e = Editor();
  ColumnMarker(e.MarkerCol, MenuColour());
  RowMarker(e.MarkerRow, MenuColour());
}

// Moves the picture to the scratch area and leaves the preview and canvas blank, ready for a
// transform to write pixels back. The preview must be captured before it is blanked, as it is the
// master copy.
void StagePicture() {
  const EditorState& e = Editor();
  ImageBuffers& b = Buffers();
  const int n = e.PictureSize;
  PasteBlock(ScratchX(), ScratchY(), b.BlankPicture, PasteMode::Copy);
  CaptureBlock(kPreviewX, kPreviewY, kPreviewX + n - 1, kPreviewY + n - 1, b.PictureImage);
  PasteBlock(kPreviewX, kPreviewY, b.BlankPicture, PasteMode::Copy);
  PasteBlock(ScratchX(), ScratchY(), b.PictureImage, PasteMode::Copy);
  if (e.TiledView) {
    ClearTiledView();
    return;
  }
  if (e.GridHidden) {
    FillBox(kCanvasLeft + 1, kCanvasTop + 1, kCanvasRight - 1, kCanvasBottom - 1, 0);
    return;
  }
  // Cell by cell, because one box over the whole canvas would erase the grid lines that later
  // floods stop at.
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      PasteBlock(11 + i * e.CellSize, 11 + j * e.CellSize, b.BlankCell, PasteMode::Copy);
    }
  }
}

void SwitchGridLines() {
  EditorState& e = Editor();
  e.GridHidden = !e.GridHidden;
  if (e.TiledView) return;  // the grid comes back as G left it
  // The grid goes first: lines shown again must stand before FillCell floods between them, and
  // hidden ones are covered by the cells drawn after.
  DrawGrid();
  for (int row = 0; row < e.PictureSize; ++row) {
    for (int col = 0; col < e.PictureSize; ++col) {
      FillCell(row, col, GetPixel(kPreviewX + col, kPreviewY + row));
    }
  }
}

void CaptureBlankBlocks() {
  const int n = Editor().PictureSize;
  ImageBuffers& b = Buffers();
  CaptureBlock(kPreviewX, kPreviewY, kPreviewX + n - 1, kPreviewY + n - 1, b.BlankPicture);
  // From the cell's top-left grid line to two pixels short of the next.
  const int inside = kCanvasLeft + kCanvasEdge / n - 2;
  CaptureBlock(kCanvasLeft, kCanvasTop, inside, inside, b.BlankCell);
}

}  // namespace bittiler
