// Where the tools meet the canvas: the picture point under the pointer, the edges of the view
// shown, mirror images, and pictures put on the screen pixel by pixel.
#pragma once

#include <optional>

#include "core/drawing_mode.h"
#include "core/picture_point.h"
#include "core/picture_state.h"

namespace bittiler {

// On the grid the clamped cell under the pointer (the cursor cell, which it sets); in the tiled
// view the pixel under it counted from the centre copy's top-left corner, so a point in the
// copy to the right has a column of the picture size or more. Shapes dragged across copies run
// on over the picture's edges.
PicturePoint PointerPoint();
// The tiled view goes on at the other side of each edge; the grid stops there.
PictureEdges CanvasEdges();
// A point of the view brought into the picture: wrapped, or nothing when the grid has no such
// pixel.
std::optional<PicturePoint> InPicture(PicturePoint p);
// The mirror image the pens of this drawing mode paint as well, if they paint one.
std::optional<PicturePoint> MirrorOf(PicturePoint p, DrawingMode draw_mode);
// Puts `picture` on the main screen, the preview and the cells or tiled copies, painting only
// the pixels that differ; how many did.
int ShowChangedPixels(const PictureState& picture);

}  // namespace bittiler
