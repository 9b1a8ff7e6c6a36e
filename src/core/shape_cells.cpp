/*
 * Turns two corners into the points of lines, rectangles and ellipses. Nothing here reads the
 * picture or the screen, so points may be negative or lie past its edges. The ellipse is worked
 * out as an outline, freed of repeated points, and only then filled from the extent of each of its
 * rows.
 */
#include "core/shape_cells.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

namespace bittiler {
namespace {

struct Span {
  int first;
  int last;
};

// Each row's cells from the leftmost to the rightmost: the inside of a convex outline.
std::vector<PicturePoint> FilledRows(const std::vector<PicturePoint>& outline) {
  std::map<int, Span> rows;
  for (const PicturePoint& p : outline) {
    // A row's first point opens a span one cell wide; later points of that row can only widen it,
    // so the outline may come in any order.
    const auto [at, added] = rows.try_emplace(p.row, Span{p.col, p.col});
    if (!added) {
      at->second.first = std::min(at->second.first, p.col);
      at->second.last = std::max(at->second.last, p.col);
    }
  }
  std::vector<PicturePoint> cells;
  for (const auto& [row, span] : rows) {
    for (int col = span.first; col <= span.last; ++col) cells.push_back({row, col});
  }
  return cells;
}

void Deduplicate(std::vector<PicturePoint>& cells) {
  // std::unique drops only neighbouring equals, so the sort has to come first.
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

}  // namespace

std::vector<PicturePoint> LineCells(PicturePoint from, PicturePoint to) {
  const int d_col = std::abs(to.col - from.col);
  const int d_row = -std::abs(to.row - from.row);
  const int step_col = from.col < to.col ? 1 : -1;
  const int step_row = from.row < to.row ? 1 : -1;
  // The error weighs column steps against row steps; one pass may take both, which gives a
  // diagonal step. From (0,0) to row 1, column 3 it starts at 3 - 1 = 2 and the cells are (0,0),
  // (0,1), (1,2), (1,3).
  int error = d_col + d_row;
  PicturePoint at = from;
  std::vector<PicturePoint> cells{at};
  while (at != to) {
    // Both tests use the error from before either step; reading it afresh for the second would
    // bend the line.
    const int twice = 2 * error;
    if (twice >= d_row) {
      error += d_row;
      at.col += step_col;
    }
    if (twice <= d_col) {
      error += d_col;
      at.row += step_row;
    }
    cells.push_back(at);
  }
  return cells;
}

std::vector<PicturePoint> RectangleCells(PicturePoint from, PicturePoint to, ShapeFill fill) {
  const int top = std::min(from.row, to.row);
  const int bottom = std::max(from.row, to.row);
  const int left = std::min(from.col, to.col);
  const int right = std::max(from.col, to.col);
  std::vector<PicturePoint> cells;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      // In a rectangle one or two cells wide or high every cell is an edge, so outline and filled
      // come out the same.
      const bool edge = row == top || row == bottom || col == left || col == right;
      if (fill == ShapeFill::Filled || edge) cells.push_back({row, col});
    }
  }
  return cells;
}

// Zingl's midpoint ellipse within a rectangle: the four quadrants are stepped together from the
// middle rows outwards, so even widths and heights come out whole and symmetric.
std::vector<PicturePoint> EllipseCells(PicturePoint from, PicturePoint to, ShapeFill fill) {
  // 64 bits, because the error terms grow with products of three side lengths.
  std::int64_t x0 = std::min(from.col, to.col);
  std::int64_t x1 = std::max(from.col, to.col);
  std::int64_t y0 = std::min(from.row, to.row);
  const std::int64_t a = x1 - x0;
  const std::int64_t b = std::max(from.row, to.row) - y0;
  const std::int64_t b_odd = b & 1;
  std::int64_t dx = 4 * (1 - a) * b * b;
  std::int64_t dy = 4 * (b_odd + 1) * a * a;
  std::int64_t error = dx + dy + b_odd * a * a;
  // The start is the middle: with b = 3 rows 2 and 1 of the rectangle, with b = 4 row 2 for both
  // halves.
  y0 += (b + 1) / 2;
  std::int64_t y1 = y0 - b_odd;
  const std::int64_t a_step = 8 * a * a;
  const std::int64_t b_step = 8 * b * b;
  std::vector<PicturePoint> cells;
  const auto put = [&cells](std::int64_t col, std::int64_t row) {
    cells.push_back({static_cast<int>(row), static_cast<int>(col)});
  };
  do {
    put(x1, y0);
    put(x0, y0);
    put(x0, y1);
    put(x1, y1);
    const std::int64_t twice = 2 * error;
    if (twice <= dy) {
      ++y0;
      --y1;
      dy += a_step;
      error += dy;
    }
    if (twice >= dx || 2 * error > dy) {
      ++x0;
      --x1;
      dx += b_step;
      error += dx;
    }
  } while (x0 <= x1);
  // A rectangle one or two wide stops before the tips: finish them.
  while (y0 - y1 <= b) {
    put(x0 - 1, y0);
    put(x1 + 1, y0++);
    put(x0 - 1, y1);
    put(x1 + 1, y1--);
  }
  // The quadrants share cells on the middle lines, and the tip loop can repeat some: a 4 x 4
  // outline puts 12 points, of which 8 remain.
  Deduplicate(cells);
  if (fill == ShapeFill::Filled) return FilledRows(cells);
  return cells;
}

PicturePoint SquareCorner(PicturePoint from, PicturePoint to) {
  // The shorter side wins: from (2,2) to (5,10) gives (5,5). A drag along one row or column gives
  // side 0, the single cell `from`.
  const int side = std::min(std::abs(to.row - from.row), std::abs(to.col - from.col));
  return {from.row + (to.row < from.row ? -side : side),
          from.col + (to.col < from.col ? -side : side)};
}

}  // namespace bittiler
