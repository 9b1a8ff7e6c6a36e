/*
 * Checks the pens that paint a cell together with its mirror image, from choosing them in the menu
 * to the pixels they leave. The tests pick a mode by clicking the mirror box and, from the plain
 * pen, a panel answer, then paint by clicks or a drag and read the result from the preview. The
 * mode carries over from one stroke to the next, so a test that needs another mirror has to go
 * through the plain pen first.
 */
#include "core/mirror_pens.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/editor_state.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler {
namespace {

using Cells = std::set<std::pair<int, int>>;  // (row, col)

class MirrorPensTest : public testing::EditorTest {
 protected:
  void SetUp() override { Start(); }
  // From the plain pen the click opens the panel and the answer picks the mirror. From a mirrored
  // pen the click alone returns to plain, so pass Plain before changing from one mirror to the
  // other.
  void ChooseMode(DrawingMode mode) {
    const testing::ScreenPoint item = testing::BoxPoint(CommandId::Mirror);
    rig().Click(item.x, item.y);
    if (mode == DrawingMode::TopBottom)
      rig().Click(testing::kUpperAnswer.x, testing::kUpperAnswer.y);
    if (mode == DrawingMode::LeftRight)
      rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);
    ASSERT_EQ(Editor().DrawMode, mode);
  }
  // The middle of a cell of the 16 x 16 canvas.
  void ClickCell(int row, int col, MouseButton button = MouseButton::Left) {
    // The canvas starts at pixel 10 and a cell is 24 pixels wide, so 22 is the middle of cell 0
    // and column 5 is clicked at x = 142.
    rig().Click(22 + 24 * col, 22 + 24 * row, button);
  }
  Cells PaintedCells() const {
    Cells cells;
    const testing::Picture picture = testing::PreviewPicture();
    for (int row = 0; row < 16; ++row) {
      for (int col = 0; col < 16; ++col) {
        if (picture[row][col] != 0) cells.insert({row, col});
      }
    }
    return cells;
  }
};

TEST_F(MirrorPensTest, TheMenuOffersBothMirrorsAndTheLabelShowsTheMode) {
  const testing::ScreenPoint item = testing::BoxPoint(CommandId::Mirror);
  rig().Click(item.x, item.y);
  EXPECT_EQ(Text(15, 64, 8), "上下描画");
  EXPECT_EQ(Text(16, 64, 8), "左右描画");
  rig().Click(testing::kUpperAnswer.x, testing::kUpperAnswer.y);
  EXPECT_EQ(Editor().DrawMode, DrawingMode::TopBottom);
  EXPECT_EQ(Attribute(20, 54), testing::kTopBottomLabelColour);
  // The neighbouring label in the same row keeps its colour.
  EXPECT_EQ(Attribute(20, 64), 7);
  EXPECT_EQ(Text(15, 64, 8), "        ");
  EXPECT_EQ(Text(16, 64, 8), "        ");
}

TEST_F(MirrorPensTest, AMirroredPenIsSwitchedOffAtOnceWithoutThePanel) {
  ChooseMode(DrawingMode::LeftRight);
  EXPECT_EQ(Attribute(20, 54), testing::kLeftRightLabelColour);
  const testing::ScreenPoint item = testing::BoxPoint(CommandId::Mirror);
  rig().Click(item.x, item.y);
  EXPECT_EQ(Editor().DrawMode, DrawingMode::Plain);
  EXPECT_EQ(Attribute(20, 54), testing::kPlainPenLabelColour);
  EXPECT_EQ(Text(15, 64, 8), "        ");
  EXPECT_EQ(Pixel(500, 223), 0);
}

struct StrokeCase {
  DrawingMode mode;
  int row, col;
  Cells painted;
};

TEST_F(MirrorPensTest, AStrokePaintsTheCellAndItsMirrorAndCountsOnce) {
  const StrokeCase cases[] = {
      {DrawingMode::TopBottom, 0, 5, {{0, 5}, {15, 5}}},
      {DrawingMode::TopBottom,
       7,
       2,
       {{7, 2}, {8, 2}}},  // just above the centre line: the middle rows
      {DrawingMode::LeftRight, 3, 0, {{3, 0}, {3, 15}}},
      {DrawingMode::Plain, 4, 4, {{4, 4}}},
  };
  for (const StrokeCase& c : cases) {
    // Clears the previous case's cells, so the set read below holds this stroke alone.
    testing::DrawPicture(testing::BlankPictureOf(16));
    if (Editor().DrawMode != c.mode) {
      if (Editor().DrawMode != DrawingMode::Plain) ChooseMode(DrawingMode::Plain);
      if (c.mode != DrawingMode::Plain) ChooseMode(c.mode);
    }
    // The count runs on across the cases, so only its difference shows that two painted cells make
    // one change.
    const int changes = Editor().ChangeCount;
    ClickCell(c.row, c.col);
    EXPECT_EQ(PaintedCells(), c.painted)
        << "mode " << static_cast<int>(c.mode) << " cell " << c.row << "," << c.col;
    EXPECT_TRUE(testing::CanvasAgreesWithPreview());
    EXPECT_EQ(Editor().ChangeCount, changes + 1);
  }
}

TEST_F(MirrorPensTest, ThePreviewPixelsOfTheStatedStrokes) {
  ChooseMode(DrawingMode::TopBottom);
  ClickCell(0, 5);
  // The preview starts at (469, 131) with one pixel per cell: column 5 is x = 474, row 0 is y =
  // 131 and its mirror, row 15, is y = 146.
  EXPECT_EQ(Pixel(474, 131), 7);
  EXPECT_EQ(Pixel(474, 146), 7);
  ChooseMode(DrawingMode::Plain);
  ChooseMode(DrawingMode::LeftRight);
  ClickCell(3, 0);
  EXPECT_EQ(Pixel(469, 134), 7);
  EXPECT_EQ(Pixel(484, 134), 7);
}

TEST_F(MirrorPensTest, TheRightButtonErasesOnlyTheCellUnderThePointer) {
  ChooseMode(DrawingMode::TopBottom);
  ClickCell(0, 5);
  ClickCell(0, 5, MouseButton::Right);
  // The pen is still mirrored, yet the right button leaves the image at (15, 5) in place.
  EXPECT_EQ(PaintedCells(), (Cells{{15, 5}}));
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
}

TEST_F(MirrorPensTest, DraggingPaintsBothCellsAtEveryPass) {
  ChooseMode(DrawingMode::LeftRight);
  rig().Move(22, 22 + 24 * 2);
  rig().Press();
  rig().Move(22 + 24, 22 + 24 * 2);
  rig().Move(22 + 48, 22 + 24 * 2);
  rig().Release();
  // The drag covers columns 0 to 2 of row 2, and column c is mirrored to 15 - c, giving 15, 14 and
  // 13.
  EXPECT_EQ(PaintedCells(), (Cells{{2, 0}, {2, 1}, {2, 2}, {2, 13}, {2, 14}, {2, 15}}));
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
}

}  // namespace
}  // namespace bittiler
