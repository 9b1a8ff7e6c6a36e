/*
 * Shows the picture as three by three copies and translates screen positions into them. Drawing
 * reads the preview's pixels, so the preview must be up to date before a redraw. Positions among
 * the copies run on across their edges, and WrappedIndex turns them into picture pixels. The frame
 * lies on pixels of the neighbouring copies, so it is drawn after the squares.
 */
#include "core/tiled_view.h"

#include <algorithm>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "platform/display.h"

namespace bittiler {
namespace {

// Just outside the centre copy, so that copy shows whole.
void DrawCentreFrame() {
  const EditorState& e = Editor();
  // The centre copy covers offsets edge to 2 * edge - 1; the frame takes the pixel before and the
  // pixel after.
  const int edge = e.PictureSize * TileScale(e.PictureSize);
  DrawBox(kTilesLeft + edge - 1, kTilesTop + edge - 1, kTilesLeft + 2 * edge, kTilesTop + 2 * edge,
          e.GridColour);
}

void ClearCanvasArea() {
  FillBox(kCanvasLeft, kCanvasTop, kCanvasRight, kCanvasBottom, 0);
}

void FillSquares(int row, int col, int colour) {
  const int n = Editor().PictureSize;
  const int scale = TileScale(n);
  const int edge = n * scale;
  for (int copy_row = 0; copy_row < kTileCopies; ++copy_row) {
    const int top = kTilesTop + copy_row * edge + row * scale;
    for (int copy_col = 0; copy_col < kTileCopies; ++copy_col) {
      const int left = kTilesLeft + copy_col * edge + col * scale;
      // The box includes its far corner, hence the - 1: at scale 8 a square covers offsets 0 to 7.
      FillBox(left, top, left + scale - 1, top + scale - 1, colour);
    }
  }
}

// The grid with every cell as the preview has it, as painting left it.
void DrawGridFromPreview() {
  const int n = Editor().PictureSize;
  DrawGrid();
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      const int colour = GetPixel(kPreviewX + col, kPreviewY + row);
      // Colour 0 is skipped, which relies on the area having been cleared beforehand.
      if (colour != 0) FloodCell(row, col, colour);
    }
  }
}

}  // namespace

int TileScale(int picture_size) {
  // For 16 pixels, 384 / (3 * 16) = 8.
  return kCanvasEdge / (kTileCopies * picture_size);
}

bool TiledViewShown() {
  return Editor().TiledView;
}

void SwitchCanvasView() {
  EditorState& e = Editor();
  // The flag turns before anything is drawn, because canvas operations such as FloodCell go by it.
  e.TiledView = !e.TiledView;
  ClearCanvasArea();
  if (e.TiledView) {
    DrawTiledView();
  } else {
    DrawGridFromPreview();
  }
}

void DrawTiledView() {
  const int n = Editor().PictureSize;
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      const int colour = GetPixel(kPreviewX + col, kPreviewY + row);
      if (colour != 0) FillSquares(row, col, colour);
    }
  }
  DrawCentreFrame();
}

void ClearTiledView() {
  ClearCanvasArea();
  DrawCentreFrame();
}

void DrawTiledPixel(int row, int col, int colour) {
  FillSquares(row, col, colour);
  const int last = Editor().PictureSize - 1;
  // An edge pixel of any copy touches the frame.
  if (row == 0 || col == 0 || row == last || col == last) DrawCentreFrame();
}

CanvasCell PointerViewCell() {
  const EditorState& e = Editor();
  // On the grid this is the cursor cell as last set; it is not refreshed from the pointer here.
  if (!TiledViewShown()) return {e.CursorRow, e.CursorCol};
  return TiledViewCellAt(e.PointerX, e.PointerY);
}

int WrappedIndex(int index) {
  const int n = Editor().PictureSize;
  const int rest = index % n;
  // The remainder of a negative number is negative in C++: with n = 16, -1 stays -1 and becomes
  // 15.
  return rest < 0 ? rest + n : rest;
}

CanvasCell TiledViewCellAt(int x, int y) {
  const int n = Editor().PictureSize;
  const int scale = TileScale(n);
  const auto place = [&](int position, int origin) {
    // With n = 16 and scale 8, offset 200 is place 25, which wraps to pixel 9; offset 500 would be
    // 62 and is held at 47.
    const int offset = std::max(position - origin, 0);
    return std::min(offset / scale, kTileCopies * n - 1);
  };
  return {place(y, kTilesTop), place(x, kTilesLeft)};
}

void TiledPixelAt(int x, int y, int& row, int& col) {
  const CanvasCell place = TiledViewCellAt(x, y);
  row = WrappedIndex(place.row);
  col = WrappedIndex(place.col);
}

}  // namespace bittiler
