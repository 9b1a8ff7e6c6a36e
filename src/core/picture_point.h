// A pixel of the picture by row and column, and what happens at the picture's edges: the grid
// stops there, the tiled view goes on into the next copy, that is the other side.
#pragma once

#include <compare>

namespace bittiler {

struct PicturePoint {
  int row = 0;
  int col = 0;
  auto operator<=>(const PicturePoint&) const = default;
};

enum class PictureEdges { Stop, Wrap };

// An index of any sign brought into 0 ... size-1, the other side of an edge for one outside.
constexpr int WrapIndex(int index, int size) {
  const int rest = index % size;
  return rest < 0 ? rest + size : rest;
}

}  // namespace bittiler
