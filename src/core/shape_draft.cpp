/*
 * Draws shapes and fills as whole pictures compared with the screen. A ShapeDraft keeps the
 * picture from the press, paints each new position of the shape onto a fresh copy of it, and lets
 * ShowChangedPixels repaint the difference. The change count moves only in Finish and in a FillAt
 * that altered a pixel, so dragging or dropping a shape counts nothing.
 */
#include "core/shape_draft.h"

#include <vector>

#include "core/editor_state.h"
#include "core/shape_cells.h"
#include "core/tool_canvas.h"

namespace bittiler {
namespace {

std::vector<PicturePoint> ShapeCells(DrawingTool tool, PicturePoint from, PicturePoint to) {
  switch (tool) {
    case DrawingTool::Line:
      return LineCells(from, to);
    case DrawingTool::Rectangle:
      return RectangleCells(from, to, ShapeFill::Outline);
    case DrawingTool::FilledRectangle:
      return RectangleCells(from, to, ShapeFill::Filled);
    case DrawingTool::Ellipse:
      return EllipseCells(from, to, ShapeFill::Outline);
    case DrawingTool::FilledEllipse:
      return EllipseCells(from, to, ShapeFill::Filled);
    default:
      return {};
  }
}

// Each point of the view that lies on the picture, and its mirror image, in `colour`.
void PaintPoints(PictureState& picture, const std::vector<PicturePoint>& points, int colour,
                 DrawingMode draw_mode) {
  for (const PicturePoint& point : points) {
    const auto at = InPicture(point);
    if (!at) continue;
    // The point is brought into the picture before it is mirrored, since MirrorOf only subtracts
    // from the last index and does not wrap.
    picture.SetColour(at->col, at->row, colour);
    if (const auto mirror = MirrorOf(*at, draw_mode)) {
      picture.SetColour(mirror->col, mirror->row, colour);
    }
  }
}

}  // namespace

ShapeDraft::ShapeDraft(DrawingTool tool, PicturePoint anchor, int colour, DrawingMode draw_mode)
    : tool_(tool),
      anchor_(anchor),
      end_(anchor),
      colour_(colour),
      draw_mode_(draw_mode),
      before_(CapturePicture()) {
  // shown_ is still false here, so Follow draws even though the end equals the anchor.
  Follow(anchor, false);
}

void ShapeDraft::Follow(PicturePoint end, bool square) {
  if (shown_ && end == end_ && square == square_) return;
  shown_ = true;
  end_ = end;
  square_ = square;
  // A line ignores `square`.
  const bool squares = square && tool_ != DrawingTool::Line;
  const PicturePoint corner = squares ? SquareCorner(anchor_, end) : end;
  // Starting from before_ rather than the screen makes the previous position of the shape vanish.
  PictureState shown = before_;
  PaintPoints(shown, ShapeCells(tool_, anchor_, corner), colour_, draw_mode_);
  ShowChangedPixels(shown);
}

bool ShapeDraft::Finish() {
  // A shape drawn in the colour already there leaves the picture equal, and no change is counted.
  if (CapturePicture() == before_) return false;
  CountChange();
  return true;
}

void ShapeDraft::Drop() {
  ShowChangedPixels(before_);
}

bool FillAt(PicturePoint at, int colour, Connectivity connectivity, DrawingMode draw_mode) {
  const auto start = InPicture(at);
  if (!start) return false;
  const PictureState before = CapturePicture();
  PictureState after = before;
  // Both areas are searched in `before`, so the first fill cannot alter the second. Plain mode
  // keeps PaintPoints from mirroring them point by point: the mirror pixel may have another colour
  // and an area of a different form.
  PaintPoints(after, FloodArea(before, *start, connectivity, CanvasEdges()), colour,
              DrawingMode::Plain);
  if (const auto mirror = MirrorOf(*start, draw_mode)) {
    PaintPoints(after, FloodArea(before, *mirror, connectivity, CanvasEdges()), colour,
                DrawingMode::Plain);
  }
  if (ShowChangedPixels(after) == 0) return false;
  CountChange();
  return true;
}

}  // namespace bittiler
