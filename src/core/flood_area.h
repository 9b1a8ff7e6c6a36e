// The area a fill changes: the pixels of the start pixel's colour that connect to it, through
// the four sides of a pixel or, with its corners too, the eight around it.
#pragma once

#include <vector>

#include "core/picture_point.h"
#include "core/picture_state.h"

namespace bittiler {

enum class Connectivity { Four, Eight };

// Every pixel of the area, the start first; with PictureEdges::Wrap the area goes on across each
// edge of the picture at the other side, as a tile seen repeated does.
std::vector<PicturePoint> FloodArea(const PictureState& picture, PicturePoint start,
                                    Connectivity connectivity, PictureEdges edges);

}  // namespace bittiler
