/*
 * Checks the cells that lines, rectangles, ellipses and squared corners give on a grid of row and
 * column points, which may be negative. Small shapes are compared with drawn rows of # and dots;
 * larger ranges are checked by properties instead, such as length, symmetry, connectedness and
 * unbroken rows. The two helpers define what touching means and use it to walk a set of cells.
 */
#include "core/shape_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "support/picture_grid.h"

namespace bittiler {
namespace {

using testing::CellSet;
using testing::RowsOfCells;

// Diagonal contact counts, and a cell is not its own neighbour, so a line that repeats a cell
// fails the step check.
bool Neighbours(PicturePoint a, PicturePoint b) {
  return a != b && std::abs(a.row - b.row) <= 1 && std::abs(a.col - b.col) <= 1;
}

// Every cell reached from the first through neighbours in the set.
bool OneConnectedPiece(const std::set<PicturePoint>& cells) {
  // An empty set has no first cell to start from, so it counts as not connected.
  if (cells.empty()) return false;
  std::set<PicturePoint> reached{*cells.begin()};
  std::vector<PicturePoint> queue{*cells.begin()};
  while (!queue.empty()) {
    const PicturePoint at = queue.back();
    queue.pop_back();
    for (const PicturePoint& p : cells) {
      // insert reports true just for a cell not reached before, so a cell is queued once and the
      // loop ends.
      if (Neighbours(at, p) && reached.insert(p).second) queue.push_back(p);
    }
  }
  return reached.size() == cells.size();
}

TEST(LineCells, RunsFromEndToEndOneNeighbourAtATime) {
  // All ordered pairs are tried, including a point with itself, which must give one cell.
  const PicturePoint ends[] = {{0, 0}, {5, 2}, {-3, 7}, {9, 9}, {4, -6}, {0, 11}, {12, 0}};
  for (const PicturePoint from : ends) {
    for (const PicturePoint to : ends) {
      const auto cells = LineCells(from, to);
      ASSERT_FALSE(cells.empty());
      EXPECT_EQ(cells.front(), from);
      EXPECT_EQ(cells.back(), to);
      // The longer of the two distances: from (0, 0) to (5, 2) takes 5 steps and 6 cells, the
      // shorter side being covered by diagonal steps.
      const auto steps = static_cast<std::size_t>(
          std::max(std::abs(to.row - from.row), std::abs(to.col - from.col)));
      EXPECT_EQ(cells.size(), steps + 1) << "a line visits each column or row once";
      for (std::size_t i = 1; i < cells.size(); ++i)
        EXPECT_TRUE(Neighbours(cells[i - 1], cells[i]));
    }
  }
}

TEST(LineCells, ShallowAndSteepLinesStepAsBresenham) {
  // At column 2 the exact row is 0.5, and the line already moves on to row 1; the steep case below
  // does the same with rows and columns swapped.
  EXPECT_EQ(RowsOfCells(LineCells({0, 0}, {1, 4}), 2, 5), (std::vector<std::string>{
                                                              "##...",
                                                              "..###",
                                                          }));
  EXPECT_EQ(RowsOfCells(LineCells({0, 0}, {4, 1}), 5, 2), (std::vector<std::string>{
                                                              "#.",
                                                              "#.",
                                                              ".#",
                                                              ".#",
                                                              ".#",
                                                          }));
  EXPECT_EQ(RowsOfCells(LineCells({3, 3}, {3, 3}), 4, 4)[3], "...#");
}

struct RectangleCase {
  PicturePoint from;
  PicturePoint to;
  ShapeFill fill;
  std::vector<std::string> cells;  // from (0, 0)
};

TEST(RectangleCells, OutlineAndFilledWhicheverCornerComesFirst) {
  const RectangleCase cases[] = {
      {{0, 0}, {2, 3}, ShapeFill::Outline, {"####", "#..#", "####"}},
      {{2, 3}, {0, 0}, ShapeFill::Outline, {"####", "#..#", "####"}},
      {{0, 3}, {2, 0}, ShapeFill::Filled, {"####", "####", "####"}},
      {{1, 0}, {1, 3}, ShapeFill::Outline, {"....", "####", "...."}},
      {{0, 1}, {2, 1}, ShapeFill::Outline, {".#..", ".#..", ".#.."}},
  };
  for (const RectangleCase& c : cases) {
    const auto cells = RectangleCells(c.from, c.to, c.fill);
    // The set drops duplicates, so equal sizes mean no cell is listed twice, not even where the
    // sides of an outline meet or coincide.
    EXPECT_EQ(CellSet(cells).size(), cells.size());
    EXPECT_EQ(RowsOfCells(cells, 3, 4), c.cells);
  }
}

TEST(EllipseCells, SmallEllipsesAsDrawnByHand) {
  EXPECT_EQ(RowsOfCells(EllipseCells({0, 0}, {4, 4}, ShapeFill::Outline), 5, 5),
            (std::vector<std::string>{
                ".###.",
                "#...#",
                "#...#",
                "#...#",
                ".###.",
            }));
  EXPECT_EQ(RowsOfCells(EllipseCells({0, 0}, {3, 7}, ShapeFill::Outline), 4, 8),
            (std::vector<std::string>{
                "..####..",
                "##....##",
                "##....##",
                "..####..",
            }));
  EXPECT_EQ(RowsOfCells(EllipseCells({0, 0}, {0, 0}, ShapeFill::Filled), 1, 1),
            (std::vector<std::string>{"#"}));
}

// Every width and height from 1 to 14, outlined and filled.
TEST(EllipseCells, FitsTheRectangleSymmetricallyAtEverySize) {
  for (int height = 1; height <= 14; ++height) {
    for (int width = 1; width <= 14; ++width) {
      SCOPED_TRACE(::testing::Message() << width << " x " << height);
      const PicturePoint from{3, -2};
      // Both corners are inside, hence the -1: height 1 puts both on row 3. Starting at column -2
      // brings negative columns in.
      const PicturePoint to{3 + height - 1, -2 + width - 1};
      const auto outline = CellSet(EllipseCells(to, from, ShapeFill::Outline));
      const auto filled = CellSet(EllipseCells(from, to, ShapeFill::Filled));
      int top = 1000, bottom = -1000, left = 1000, right = -1000;
      for (const PicturePoint& p : outline) {
        top = std::min(top, p.row);
        bottom = std::max(bottom, p.row);
        left = std::min(left, p.col);
        right = std::max(right, p.col);
        // Mirrored across both centre lines of the rectangle.
        EXPECT_TRUE(outline.contains({from.row + to.row - p.row, p.col}));
        // A column and its mirror add up to the sum of the two edge columns: for width 4, -2 and 1
        // pair up, as do -1 and 0.
        EXPECT_TRUE(outline.contains({p.row, from.col + to.col - p.col}));
        EXPECT_TRUE(filled.contains(p)) << "the filled ellipse covers its outline";
      }
      EXPECT_TRUE(OneConnectedPiece(outline)) << "the outline has no gaps";
      EXPECT_EQ(top, from.row);
      EXPECT_EQ(bottom, to.row);
      EXPECT_EQ(left, from.col);
      EXPECT_EQ(right, to.col);
      // Filled: every row of the rectangle holds one unbroken run.
      for (int row = from.row; row <= to.row; ++row) {
        int first = 1000, last = -1000, count = 0;
        for (const PicturePoint& p : filled) {
          if (p.row != row) continue;
          first = std::min(first, p.col);
          last = std::max(last, p.col);
          ++count;
        }
        EXPECT_GT(count, 0) << "row " << row;
        // Columns 2 to 5 with 4 cells have no hole; a missing cell would make the count smaller
        // than the span.
        EXPECT_EQ(count, last - first + 1) << "row " << row;
      }
    }
  }
}

TEST(SquareCorner, ShortensTheLongerSideKeepingTheDirection) {
  struct Case {
    PicturePoint to;
    PicturePoint square;
  };
  const PicturePoint from{10, 10};
  // The shorter distance sets both sides and each keeps its own sign: (12, 1) lies 2 down and 9
  // left, which becomes 2 and 2, so (12, 8). A zero distance, as for (10, 15), shrinks the square
  // to the starting point.
  const Case cases[] = {
      {{13, 20}, {13, 13}}, {{20, 12}, {12, 12}}, {{4, 2}, {4, 4}},
      {{12, 1}, {12, 8}},   {{10, 15}, {10, 10}}, {{7, 7}, {7, 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(SquareCorner(from, c.to), c.square);
}

}  // namespace
}  // namespace bittiler
