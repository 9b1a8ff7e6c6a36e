/*
 * Links the tools' points to the screen. PointerPoint gives a point of the view, InPicture brings
 * it into the picture, MirrorOf works on the result, and ShowChangedPixels shows a finished
 * picture. The preview is the record of what is shown: pixels are compared with it and written
 * back to it along with the cell.
 */
#include "core/tool_canvas.h"

#include <algorithm>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/tiled_view.h"
#include "platform/display.h"

namespace bittiler {
namespace {

// The pixels FillCell leaves, the whole inside of the cell in one colour, drawn as one box: a
// fill of the whole 64 x 64 picture repaints 4096 cells.
void PaintCell(int row, int col, int colour) {
  const EditorState& e = Editor();
  if (e.TiledView || e.GridHidden) {
    FloodCell(row, col, colour);
    return;
  }
  const int k = e.CellSize;
  // Stays off the grid lines: with k = 6, column 2 fills offsets 13 to 17 between the lines at 12
  // and 18.
  FillBox(kCanvasLeft + 1 + col * k, kCanvasTop + 1 + row * k, kCanvasLeft - 1 + (col + 1) * k,
          kCanvasTop - 1 + (row + 1) * k, colour);
}

}  // namespace

PicturePoint PointerPoint() {
  EditorState& e = Editor();
  // Sets the cursor cell in both views, so a caller may rely on it after this call.
  SetCursorFromPointer();
  if (!e.TiledView) return {e.CursorRow, e.CursorCol};
  const int n = e.PictureSize;
  const int scale = TileScale(n);
  const auto pixel = [&](int position, int origin) {
    // Subtracting n puts 0 at the centre copy, giving -n to 2n - 1. With n = 16 and scale 8,
    // offset 260 is 32 - 16 = 16, the first pixel of the right-hand copy.
    return std::clamp((position - origin) / scale, 0, kTileCopies * n - 1) - n;
  };
  return {pixel(e.PointerY, kTilesTop), pixel(e.PointerX, kTilesLeft)};
}

PictureEdges CanvasEdges() {
  return Editor().TiledView ? PictureEdges::Wrap : PictureEdges::Stop;
}

std::optional<PicturePoint> InPicture(PicturePoint p) {
  const int n = Editor().PictureSize;
  if (CanvasEdges() == PictureEdges::Wrap)
    return PicturePoint{WrapIndex(p.row, n), WrapIndex(p.col, n)};
  if (p.row < 0 || p.row >= n || p.col < 0 || p.col >= n) return std::nullopt;
  return p;
}

std::optional<PicturePoint> MirrorOf(PicturePoint p, DrawingMode draw_mode) {
  const int last = Editor().PictureSize - 1;
  // Expects a point inside the picture: with 16 rows, row 3 pairs with row 12.
  if (draw_mode == DrawingMode::TopBottom) return PicturePoint{last - p.row, p.col};
  if (draw_mode == DrawingMode::LeftRight) return PicturePoint{p.row, last - p.col};
  return std::nullopt;
}

int ShowChangedPixels(const PictureState& picture) {
  int changed = 0;
  for (int row = 0; row < picture.Size(); ++row) {
    for (int col = 0; col < picture.Size(); ++col) {
      const int colour = picture.Colour(col, row);
      if (GetPixel(kPreviewX + col, kPreviewY + row) == colour) continue;
      PaintCell(row, col, colour);
      // Keeps the preview in step, so showing the same picture again changes nothing and returns
      // 0.
      PutPixel(kPreviewX + col, kPreviewY + row, colour);
      ++changed;
    }
  }
  return changed;
}

}  // namespace bittiler
