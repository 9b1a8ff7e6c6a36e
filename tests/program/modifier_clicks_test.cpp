/*
 * Drives a running editor with mouse clicks made while Shift or Ctrl is held, and checks the
 * preview picture, the enlarged canvas, the screen text and the editor's state. Shift joins the
 * clicked cell to the one painted last; Ctrl picks up a colour and paints nothing. A test sends
 * its input through rig() and compares the result with a picture built by hand. What an earlier
 * click painted is where a later line begins, so the order of clicks matters.
 */
#include "program/modifier_clicks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "platform/keyboard.h"
#include "support/canvas_test.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler {
namespace {

using testing::CellPoint;
using testing::Picture;

class ModifierClicksTest : public testing::EditorTest {
 protected:
  // The modifier is held for this one click and let go after it, so later clicks are plain unless
  // they ask for one too.
  void ClickCell(int row, int col, std::uint8_t shift = 0, MouseButton button = MouseButton::Left) {
    const auto point = CellPoint(row, col);
    rig().Hold(shift);
    rig().Click(point.x, point.y, button);
    rig().Hold(0);
  }
  // Palette entries sit 20 pixels apart from y = 90: colour 4 is clicked at y = 170.
  void PickPen(int colour) { rig().Click(620, colour * 20 + 90); }
};

TEST_F(ModifierClicksTest, ShiftClickDrawsALineFromTheLastPaintedCellAsOneStep) {
  Start();
  PickPen(4);
  ClickCell(2, 1);
  ClickCell(5, 7, kShiftKey);
  // One cell in each column from 1 to 7, never more than half a cell off the true line from
  // (row 2, column 1) to (row 5, column 7).
  const Picture line = testing::PreviewPicture();
  int painted = 0;
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) {
      if (line[row][col] == 0) continue;
      ++painted;
      EXPECT_EQ(line[row][col], 4);
      ASSERT_GE(col, 1);
      ASSERT_LE(col, 7);
      // The line moves 3 rows over 6 columns, so at column 2 the true row is 2.5 and both row 2
      // and row 3 pass. These halves are exact in floating point, so the limit needs no slack.
      EXPECT_LE(std::abs(row - (2 + (col - 1) * 3.0 / 6)), 0.5) << row << "," << col;
    }
  }
  EXPECT_EQ(painted, 7);
  EXPECT_EQ(line[2][1], 4);
  EXPECT_EQ(line[5][7], 4);
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  EXPECT_EQ(Text(3, 54, 8), "縦 =  6 ");
  EXPECT_EQ(UndoStep(), "直線");
  Picture first = testing::BlankPictureOf(16);
  first[2][1] = 4;
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), first));

  // The next line starts where this one ended; the right button erases along it.
  RedoStep();
  // From (5, 7) to (5, 12): the start cell, painted by the first line, is erased as well.
  ClickCell(5, 12, kShiftKey, MouseButton::Right);
  for (int col = 7; col <= 12; ++col) EXPECT_EQ(testing::PreviewPicture()[5][col], 0) << col;
  EXPECT_EQ(testing::PreviewPicture()[2][1], 4);
}

TEST_F(ModifierClicksTest, AShiftLineIsMirroredInTheMirrorModesAndStandsAloneAtFirst) {
  Start();
  ClickCell(3, 3, kShiftKey);  // nothing painted before: the cell alone
  Picture expected = testing::BlankPictureOf(16);
  expected[3][3] = kStartPenColour;
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), expected));

  // Choosing a mode in between does not forget the last cell: the next line still starts at (3,
  // 3). Columns 3 to 6 are mirrored to 15 - col, which is 12 down to 9.
  rig().Click(testing::BoxPoint(CommandId::Mirror).x, testing::BoxPoint(CommandId::Mirror).y);
  rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);  // left-right mirror
  ClickCell(3, 6, kShiftKey);
  for (int col = 3; col <= 6; ++col) {
    expected[3][col] = kStartPenColour;
    expected[3][15 - col] = kStartPenColour;
  }
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), expected));
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
}

TEST_F(ModifierClicksTest, CtrlClickTakesTheColourOfTheCellOrThePixelAndPaintsNothing) {
  Start();
  PickPen(9);
  ClickCell(4, 4);
  PickPen(2);
  const Picture before = testing::PreviewPicture();
  const int changes = Editor().ChangeCount;
  rig().Hold(kCtrlKey);
  const auto point = CellPoint(4, 4);
  rig().Move(point.x, point.y);
  rig().Press();
  rig().Move(point.x + 48, point.y);  // dragged on, the press still paints nothing
  rig().Release();
  rig().Hold(0);
  EXPECT_EQ(Editor().PenColour, 9);
  EXPECT_EQ(testing::ShownPixel(620, 40), 9) << "the pen swatch";
  EXPECT_EQ(testing::ShownPixel(598, 9 * 20 + 91), 3) << "the palette mark";
  EXPECT_EQ(testing::ShownPixel(598, 2 * 20 + 91), 0);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), before));
  EXPECT_EQ(Editor().ChangeCount, changes);

  // On the grid line between cells the cell under the pointer counts; on the picture its pixel.
  PickPen(0);
  rig().Hold(kCtrlKey);
  rig().Click(kCanvasLeft + 4 * 24, kCanvasTop + 4 * 24 + 5);
  EXPECT_EQ(Editor().PenColour, 9);
  PickPen(0);
  rig().Hold(kCtrlKey);
  // The preview shows a cell as one pixel, so an offset of 4, 4 is the cell painted with 9.
  rig().Click(kPreviewX + 4, kPreviewY + 4);
  rig().Hold(0);
  EXPECT_EQ(Editor().PenColour, 9);
  rig().Click(point.x + 24, point.y);
  EXPECT_EQ(testing::PreviewPicture()[4][5], 9) << "a plain click paints with it";
}

}  // namespace
}  // namespace bittiler
