// The tiled view, T on the main screen: in the canvas's place the picture repeated 3 x 3 at 8, 4
// or 2 screen pixels a pixel (16, 32, 64), no grid, the centre copy framed in the grid colour.
// Every copy is a view of the preview, the master copy, so a pixel painted in any of them is
// that picture pixel, and the canvas operations draw here instead of the cells while it shows.
#pragma once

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
// Lines and joined strokes in the tiled view run the shorter way round each axis, across the
// picture's edge where that is shorter: the end to aim for from `from` (maybe outside the
// picture; on the grid simply `to`), and the pixel a point on the way stands for.
int NearerEnd(int from, int to);
int WrappedIndex(int index);
// The picture pixel under a screen position in the tiled view, clamped into the copies.
void TiledPixelAt(int x, int y, int& row, int& col);

}  // namespace bittiler
