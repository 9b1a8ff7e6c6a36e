/*
 * Grows a same-coloured region breadth first from a start pixel. One flag per pixel keeps a pixel
 * from entering twice, also when wrapping reaches it from both sides. The picture is only read.
 */
#include "core/flood_area.h"

#include <array>
#include <cstddef>

namespace bittiler {

std::vector<PicturePoint> FloodArea(const PictureState& picture, PicturePoint start,
                                    Connectivity connectivity, PictureEdges edges) {
  const int n = picture.Size();
  std::vector<PicturePoint> area;
  // An outside start gives an empty area, even with Wrap: only the steps wrap, not the start.
  if (start.row < 0 || start.row >= n || start.col < 0 || start.col >= n) return area;
  // The sides come before the corners, so Four just stops after the first four entries.
  static constexpr std::array<PicturePoint, 8> kSteps{
      {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
  const std::size_t steps = connectivity == Connectivity::Four ? 4 : 8;
  const int colour = picture.Colour(start.col, start.row);
  std::vector<bool> reached(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  const auto index = [n](PicturePoint p) {
    return static_cast<std::size_t>(p.row) * static_cast<std::size_t>(n) +
           static_cast<std::size_t>(p.col);
  };
  reached[index(start)] = true;
  area.push_back(start);
  // The area itself is the queue: each pixel's neighbours are looked at once, in order.
  for (std::size_t next = 0; next < area.size(); ++next) {
    // A copy, since push_back below may move the vector's elements.
    const PicturePoint at = area[next];
    for (std::size_t s = 0; s < steps; ++s) {
      PicturePoint p{at.row + kSteps[s].row, at.col + kSteps[s].col};
      if (edges == PictureEdges::Wrap) {
        // With n = 32, a step up from row 0 lands on row 31.
        p = {WrapIndex(p.row, n), WrapIndex(p.col, n)};
      } else if (p.row < 0 || p.row >= n || p.col < 0 || p.col >= n) {
        continue;
      }
      if (reached[index(p)] || picture.Colour(p.col, p.row) != colour) continue;
      reached[index(p)] = true;
      area.push_back(p);
    }
  }
  return area;
}

}  // namespace bittiler
