/*
 * Compares WrappedPicture with a plain modulo calculation, pixel by pixel, on a patterned picture.
 * A second test checks that opposite shifts cancel out and that whole turns change nothing.
 */
#include "transforms/wrap_shift.h"

#include <gtest/gtest.h>

namespace bittiler {
namespace {

PictureState Numbered(int size) {
  PictureState picture(size);
  for (int row = 0; row < size; ++row) {
    // Since 3 is odd, sixteen neighbours in a row take all sixteen colours, so a shift by one
    // shows.
    for (int col = 0; col < size; ++col) picture.SetColour(col, row, (col * 3 + row * 5) & 15);
  }
  return picture;
}

TEST(WrapShift, EveryPixelMovesByTheShiftAndWhatLeavesOneEdgeComesBackAtTheOther) {
  const struct {
    int size, right, down;
  } cases[] = {{16, 1, 0}, {16, -1, 0}, {32, 0, 16}, {64, -32, 1}, {16, 17, -33}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " by " + std::to_string(c.right) + "," +
                 std::to_string(c.down));
    const PictureState picture = Numbered(c.size);
    const PictureState moved = WrappedPicture(picture, c.right, c.down);
    for (int row = 0; row < c.size; ++row) {
      for (int col = 0; col < c.size; ++col) {
        // % keeps the sign of its left side, hence the added size: row 0 shifted by -33 in 16
        // gives -1, then 15.
        const int to_col = ((col + c.right) % c.size + c.size) % c.size;
        const int to_row = ((row + c.down) % c.size + c.size) % c.size;
        ASSERT_EQ(moved.Colour(to_col, to_row), picture.Colour(col, row)) << col << "," << row;
      }
    }
  }
}

TEST(WrapShift, AShiftAndItsOppositeGiveThePictureBack) {
  const PictureState picture = Numbered(32);
  EXPECT_EQ(WrappedPicture(WrappedPicture(picture, 5, -3), -5, 3), picture);
  EXPECT_EQ(WrappedPicture(picture, 32, -64), picture);
  EXPECT_NE(WrappedPicture(picture, 1, 0), picture);
}

}  // namespace
}  // namespace bittiler
