/*
 * Checks the rectangle helpers, then copying, clearing and placing clips on a 4 by 4 picture. A
 * rectangle is written as top row, left column, number of rows, number of columns, and a point as
 * row, column. The clip operations take an edge rule: Stop drops what lies outside the picture,
 * while Wrap continues at the opposite side.
 */
#include "core/picture_clip.h"

#include <gtest/gtest.h>

#include "support/picture_grid.h"

namespace bittiler {
namespace {

using testing::PictureFromRows;
using testing::RowsOfPicture;

// The characters are hexadecimal digits, so a reads back as 10 and d as 13.
const std::vector<std::string> kPicture{
    "1234",
    "5678",
    "9abc",
    "def1",
};

TEST(PictureRect, BetweenAnyTwoCornersAndClippedToThePicture) {
  // Both corners belong to the rectangle: rows 0 to 3 give 4, columns 1 to 2 give 2.
  EXPECT_EQ(RectBetween({3, 1}, {0, 2}), (PictureRect{0, 1, 4, 2}));
  EXPECT_EQ(RectBetween({2, 2}, {2, 2}), (PictureRect{2, 2, 1, 1}));
  // Rows -1 to 1 lose one above the picture and columns 2 to 6 lose three at the right, leaving 2
  // by 2.
  EXPECT_EQ(ClipToPicture({-1, 2, 3, 5}, 4), (PictureRect{0, 2, 2, 2}));
  EXPECT_EQ(ClipToPicture({4, 0, 2, 2}, 4), PictureRect{});
  EXPECT_TRUE((PictureRect{1, 1, 2, 2}).Contains({2, 2}));
  EXPECT_FALSE((PictureRect{1, 1, 2, 2}).Contains({3, 2}));
}

TEST(PictureClip, CopyClearAndPlaceInsideThePicture) {
  PictureState picture = PictureFromRows(kPicture);
  const PictureClip clip = CopyClip(picture, {1, 1, 2, 2}, PictureEdges::Stop);
  EXPECT_EQ(clip.pixels, (std::vector<std::uint8_t>{6, 7, 10, 11}));
  ClearRect(picture, {1, 1, 2, 2}, PictureEdges::Stop);
  PlaceClip(picture, clip, {0, 0}, PictureEdges::Stop);
  EXPECT_EQ(RowsOfPicture(picture), (std::vector<std::string>{"6734", "ab08", "900c", "def1"}));
}

// The same clip placed over the bottom-right corner: the grid leaves out what falls outside,
// the tiled view puts it at the other side.
TEST(PictureClip, PlacedOverTheEdgeIsCutOrWrapped) {
  const PictureClip clip{2, 2, {1, 2, 3, 4}};
  PictureState stopped(4);
  PlaceClip(stopped, clip, {3, 3}, PictureEdges::Stop);
  EXPECT_EQ(RowsOfPicture(stopped), (std::vector<std::string>{"0000", "0000", "0000", "0001"}));
  PictureState wrapped(4);
  PlaceClip(wrapped, clip, {3, 3}, PictureEdges::Wrap);
  // Value 2 moves from column 4 to column 0, value 3 from row 4 to row 0, and value 4 does both.
  EXPECT_EQ(RowsOfPicture(wrapped), (std::vector<std::string>{"4003", "0000", "0000", "2001"}));
  PictureState far_off(4);
  PlaceClip(far_off, clip, {-9, 40}, PictureEdges::Stop);
  EXPECT_EQ(far_off, PictureState(4));
}

TEST(PictureClip, CopyOverTheEdgeReadsZeroOrTheOtherSide) {
  const PictureState picture = PictureFromRows(kPicture);
  EXPECT_EQ(CopyClip(picture, {3, 3, 2, 2}, PictureEdges::Stop).pixels,
            (std::vector<std::uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(CopyClip(picture, {3, 3, 2, 2}, PictureEdges::Wrap).pixels,
            (std::vector<std::uint8_t>{1, 13, 4, 1}));
  PictureState cleared = PictureFromRows(kPicture);
  ClearRect(cleared, {-1, -1, 2, 2}, PictureEdges::Wrap);
  EXPECT_EQ(RowsOfPicture(cleared), (std::vector<std::string>{"0230", "5678", "9abc", "0ef0"}));
}

}  // namespace
}  // namespace bittiler
