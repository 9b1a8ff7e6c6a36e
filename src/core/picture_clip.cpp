/*
 * Copies, clears and places rectangles of pixels through one shared walk, which goes over the
 * rectangle row by row and hands on both the picture point and the place inside the rectangle. The
 * edge rule is settled in that walk alone, so the three operations treat a rectangle that runs
 * past the edge alike.
 */
#include "core/picture_clip.h"

#include <algorithm>

namespace bittiler {
namespace {

// Calls `visit(picture point, row in rect, col in rect)` for each pixel of the rectangle that
// the picture holds, wrapped or not.
template <typename Visit>
void ForEachPixel(int size, const PictureRect& rect, PictureEdges edges, Visit visit) {
  for (int r = 0; r < rect.height; ++r) {
    for (int c = 0; c < rect.width; ++c) {
      PicturePoint p{rect.top + r, rect.left + c};
      if (edges == PictureEdges::Wrap) {
        // At size 16 column 17 becomes 1 and row -1 becomes 15. A rectangle larger than the
        // picture reaches some points more than once, and the last write stays.
        p = {WrapIndex(p.row, size), WrapIndex(p.col, size)};
      } else if (p.row < 0 || p.row >= size || p.col < 0 || p.col >= size) {
        continue;
      }
      visit(p, r, c);
    }
  }
}

}  // namespace

PictureRect RectBetween(PicturePoint a, PicturePoint b) {
  const int top = std::min(a.row, b.row);
  const int left = std::min(a.col, b.col);
  // Both corners count, hence the + 1: columns 3 and 5 give a width of 3.
  return {top, left, std::max(a.row, b.row) - top + 1, std::max(a.col, b.col) - left + 1};
}

PictureRect ClipToPicture(const PictureRect& rect, int size) {
  const int top = std::max(rect.top, 0);
  const int left = std::max(rect.left, 0);
  const int bottom = std::min(rect.top + rect.height, size);
  const int right = std::min(rect.left + rect.width, size);
  // Without overlap the differences below would be zero or negative, so the empty rectangle is
  // returned instead.
  if (bottom <= top || right <= left) return {};
  return {top, left, bottom - top, right - left};
}

PictureClip CopyClip(const PictureState& picture, const PictureRect& rect, PictureEdges edges) {
  // The vector starts out as zeros, which is what the pixels skipped by the walk keep.
  PictureClip clip{rect.height, rect.width,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(rect.height) *
                                             static_cast<std::size_t>(rect.width))};
  ForEachPixel(picture.Size(), rect, edges, [&](PicturePoint p, int r, int c) {
    clip.pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(rect.width) +
                static_cast<std::size_t>(c)] =
        static_cast<std::uint8_t>(picture.Colour(p.col, p.row));
  });
  return clip;
}

void ClearRect(PictureState& picture, const PictureRect& rect, PictureEdges edges) {
  ForEachPixel(picture.Size(), rect, edges,
               [&](PicturePoint p, int, int) { picture.SetColour(p.col, p.row, 0); });
}

void PlaceClip(PictureState& picture, const PictureClip& clip, PicturePoint at,
               PictureEdges edges) {
  const PictureRect rect{at.row, at.col, clip.height, clip.width};
  ForEachPixel(picture.Size(), rect, edges, [&](PicturePoint p, int r, int c) {
    picture.SetColour(p.col, p.row, clip.Colour(r, c));
  });
}

}  // namespace bittiler
