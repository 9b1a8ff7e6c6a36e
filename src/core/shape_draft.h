// A shape on its way: from the press it follows the pointer on the canvas and the preview, and
// only its release makes it a change of the picture. Fills, which need no drag, are here too.
#pragma once

#include "core/drawing_mode.h"
#include "core/drawing_tool.h"
#include "core/flood_area.h"
#include "core/picture_point.h"
#include "core/picture_state.h"

namespace bittiler {

class ShapeDraft {
 public:
  // Starts a shape of `tool` at `anchor` (a point of PointerPoint), in `colour`, mirrored as the
  // pens of `draw_mode` are; it shows at once, one point big.
  ShapeDraft(DrawingTool tool, PicturePoint anchor, int colour, DrawingMode draw_mode);
  // The shape from the anchor to `end` in place of the one shown; `square` (Shift) makes a
  // rectangle a square and an ellipse a circle.
  void Follow(PicturePoint end, bool square);
  // Leaves the shape shown as a change of the picture, counted when it changed a pixel; true
  // then.
  bool Finish();
  // The picture as it was at the press.
  void Drop();
  PicturePoint Anchor() const { return anchor_; }
  PicturePoint End() const { return end_; }
  const PictureState& Before() const { return before_; }

 private:
  DrawingTool tool_;
  PicturePoint anchor_;
  PicturePoint end_;
  int colour_;
  DrawingMode draw_mode_;
  PictureState before_;
  bool square_ = false;
  bool shown_ = false;
};

// Fills the area of the colour at `at` (a point of PointerPoint) with `colour`, across the
// edges in the tiled view, and the mirror image's area too in a mirrored mode; counted as a
// change when a pixel changed, and true then.
bool FillAt(PicturePoint at, int colour, Connectivity connectivity, DrawingMode draw_mode);

}  // namespace bittiler
