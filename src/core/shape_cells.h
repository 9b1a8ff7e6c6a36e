// The pixels of the drawn shapes, between two corners given in any order. Corners may lie outside
// the picture (a shape in the tiled view runs on into the next copy); the caller wraps or clips.
#pragma once

#include <vector>

#include "core/picture_point.h"

namespace bittiler {

enum class ShapeFill { Outline, Filled };

// A Bresenham line from `from` to `to`, both ends included, in the order drawn: the line a held
// pen joins two cells with.
std::vector<PicturePoint> LineCells(PicturePoint from, PicturePoint to);
// The rectangle with these opposite corners.
std::vector<PicturePoint> RectangleCells(PicturePoint from, PicturePoint to, ShapeFill fill);
// The midpoint ellipse that fits the rectangle with these opposite corners, of any width and
// height, odd or even: it touches each of the rectangle's four sides.
std::vector<PicturePoint> EllipseCells(PicturePoint from, PicturePoint to, ShapeFill fill);
// Shift held: the corner opposite `from` moved towards it until the shape is square, keeping the
// side each way it was dragged.
PicturePoint SquareCorner(PicturePoint from, PicturePoint to);

}  // namespace bittiler
