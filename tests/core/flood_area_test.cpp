/*
 * Runs FloodArea on small pictures written as digit rows and compares the filled pixels with a
 * drawn map. The table of cases goes through one parameterised body, which builds the picture,
 * fills from the start and checks the list. Two plain tests add full-size blank pictures and
 * starts outside the picture.
 */
#include "core/flood_area.h"

#include <gtest/gtest.h>

#include <set>

#include "support/picture_grid.h"

namespace bittiler {
namespace {

using testing::CellSet;
using testing::PictureFromRows;
using testing::RowsOfCells;

struct FloodCase {
  const char* name;
  std::vector<std::string> picture;
  // Row first, then column: {3, 0} in a four-row picture is the bottom left pixel.
  PicturePoint start;
  Connectivity connectivity;
  PictureEdges edges;
  // One string per row, '#' for a filled pixel and '.' for one left alone.
  std::vector<std::string> area;
};

class FloodAreaTest : public ::testing::TestWithParam<FloodCase> {};

TEST_P(FloodAreaTest, FillsTheConnectedAreaOfTheStartColour) {
  const FloodCase& c = GetParam();
  const PictureState picture = PictureFromRows(c.picture);
  const auto area = FloodArea(picture, c.start, c.connectivity, c.edges);
  // Fatal, because front() below needs at least one element.
  ASSERT_FALSE(area.empty());
  EXPECT_EQ(area.front(), c.start);
  EXPECT_EQ(CellSet(area).size(), area.size()) << "a pixel listed twice";
  const int n = picture.Size();
  EXPECT_EQ(RowsOfCells(area, n, n), c.area);
}

// In the corner cases (0, 0) and (3, 3) touch only diagonally and only across both edges: one step
// up and left from (0, 0) wraps to (3, 3).
const FloodCase kFloodCases[] = {
    {"EnclosedAreaStopsAtItsBorder",
     {"000000", "011110", "010010", "010010", "011110", "000000"},
     {2, 2},
     Connectivity::Four,
     PictureEdges::Stop,
     {"......", "......", "..##..", "..##..", "......", "......"}},
    {"FourConnectedDoesNotPassADiagonalGap",
     {"0100", "1000", "0000", "0000"},
     {0, 0},
     Connectivity::Four,
     PictureEdges::Stop,
     {"#...", "....", "....", "...."}},
    {"EightConnectedPassesADiagonalGap",
     {"0100", "1000", "0000", "0000"},
     {0, 0},
     Connectivity::Eight,
     PictureEdges::Stop,
     {"#.##", ".###", "####", "####"}},
    {"EightConnectedFollowsADiagonalLineOfItsColour",
     {"1000", "0100", "0010", "0001"},
     {0, 0},
     Connectivity::Eight,
     PictureEdges::Stop,
     {"#...", ".#..", "..#.", "...#"}},
    // A band open at the left and right edges: on the grid the fill stays in its own part, in
    // the tiled view it runs across the edge into the other.
    {"StopsAtThePictureEdge",
     {"0110", "0110", "1111", "1111"},
     {0, 0},
     Connectivity::Four,
     PictureEdges::Stop,
     {"#...", "#...", "....", "...."}},
    {"WrapsAcrossLeftAndRightEdges",
     {"0110", "0110", "1111", "1111"},
     {0, 0},
     Connectivity::Four,
     PictureEdges::Wrap,
     {"#..#", "#..#", "....", "...."}},
    {"WrapsAcrossTopAndBottomEdges",
     {"0111", "1111", "1111", "0111"},
     {3, 0},
     Connectivity::Four,
     PictureEdges::Wrap,
     {"#...", "....", "....", "#..."}},
    {"EightConnectedWrapsAcrossACorner",
     {"0111", "1111", "1111", "1110"},
     {0, 0},
     Connectivity::Eight,
     PictureEdges::Wrap,
     {"#...", "....", "....", "...#"}},
    {"FourConnectedDoesNotWrapAcrossACorner",
     {"0111", "1111", "1111", "1110"},
     {0, 0},
     Connectivity::Four,
     PictureEdges::Wrap,
     {"#...", "....", "....", "...."}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FloodAreaTest, ::testing::ValuesIn(kFloodCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FloodAreaWhole, ABlankPictureIsOneAreaAtEverySize) {
  for (const int n : {16, 32, 64}) {
    for (const PictureEdges edges : {PictureEdges::Stop, PictureEdges::Wrap}) {
      const PictureState blank(n);
      EXPECT_EQ(FloodArea(blank, {n / 2, 3}, Connectivity::Four, edges).size(),
                static_cast<std::size_t>(n * n));
    }
  }
}

TEST(FloodAreaWhole, AStartOutsideThePictureFillsNothing) {
  const PictureState blank(16);
  // Indices run from 0 to 15, so 16 is the first one outside. Wrap joins neighbours across the
  // edges but does not fold the start back in: row -1 is not taken as row 15.
  for (const PicturePoint start : {PicturePoint{-1, 0}, PicturePoint{0, 16}, PicturePoint{16, 3}}) {
    EXPECT_TRUE(FloodArea(blank, start, Connectivity::Eight, PictureEdges::Wrap).empty());
  }
}

}  // namespace
}  // namespace bittiler
