// The tiled view, T on the main screen: in the canvas's place the picture repeated 3 x 3 at 8, 4
// or 2 screen pixels a pixel (16, 32, 64), no grid, the centre copy framed in the grid colour.
// Every copy is a view of the preview, the master copy, so a pixel painted in any of them is
// that picture pixel, and the canvas operations draw here instead of the cells while it shows.
#pragma once

#include "core/canvas.h"
#include "core/screen_layout.h"

namespace bittiler {

inline constexpr int kTileCopies = 3;
// The copies fill the canvas's 384 x 384 just inside its top-left grid line.
inline constexpr int kTilesLeft = kCanvasLeft + 1;
inline constexpr int kTilesTop = kCanvasTop + 1;

// Screen pixels a picture pixel: 8, 4, 2.
int TileScale(int picture_size);
bool TiledViewShown();
// T: the canvas area turns from the grid to the tiled view or back, drawn from the preview.
void SwitchCanvasView();
// The whole tiled view from the preview, over a cleared canvas area.
void DrawTiledView();
// The tiled view with every copy blank: the frame only.
void ClearTiledView();
// One picture pixel in all nine copies.
void DrawTiledPixel(int row, int col, int colour);
// Lines and joined strokes run between cells as they stand on the canvas: on the grid the
// picture cells, in the tiled view their places among the copies, 0 to 3n - 1 each way. Each
// cell of such a line is the picture pixel it wraps to, so a line within a copy stays in it and
// a line over a copy's edge goes on at the other side of the picture.
CanvasCell PointerViewCell();
int WrappedIndex(int index);
// The place among the copies under a screen position in the tiled view, clamped into them.
CanvasCell TiledViewCellAt(int x, int y);
// The picture pixel under a screen position in the tiled view, clamped into the copies.
void TiledPixelAt(int x, int y, int& row, int& col);

}  // namespace bittiler
