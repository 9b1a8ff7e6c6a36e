// Rectangles of pixels lifted out of a picture and put back elsewhere: what the selection moves,
// the copy holds, a stamp places. A rectangle may run past the picture's edges; with
// PictureEdges::Wrap it goes on at the other side, with PictureEdges::Stop what lies outside is
// left out, so nothing is ever written outside the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "core/picture_point.h"
#include "core/picture_state.h"

namespace bittiler {

struct PictureRect {
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;
  bool operator==(const PictureRect&) const = default;
  bool Contains(PicturePoint p) const {
    return p.row >= top && p.row < top + height && p.col >= left && p.col < left + width;
  }
};

// The rectangle with these two opposite corners, both included.
PictureRect RectBetween(PicturePoint a, PicturePoint b);
// The part of `rect` inside a picture of this size; empty (0 x 0) when none is.
PictureRect ClipToPicture(const PictureRect& rect, int size);

struct PictureClip {
  int height = 0;
  int width = 0;
  std::vector<std::uint8_t> pixels;  // row by row, colours 0-15
  int Colour(int row, int col) const {
    return pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(col)];
  }
  bool Empty() const { return height == 0 || width == 0; }
  bool operator==(const PictureClip&) const = default;
};

// The pixels under `rect`; outside the picture, with PictureEdges::Stop, they read as 0.
PictureClip CopyClip(const PictureState& picture, const PictureRect& rect, PictureEdges edges);
// The pixels under `rect` become colour 0.
void ClearRect(PictureState& picture, const PictureRect& rect, PictureEdges edges);
// The clip's pixels written with its top-left corner at `at`.
void PlaceClip(PictureState& picture, const PictureClip& clip, PicturePoint at, PictureEdges edges);

}  // namespace bittiler
