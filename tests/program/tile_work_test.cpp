// Tile work on the main screen: the tiled view (T), painting in its copies, and the wrap shift
// (Ctrl+arrows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/tiled_view.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "support/canvas_test.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler {
namespace {

using testing::CopyPoint;
using testing::Picture;
using testing::ShownPixel;
using testing::TilesAgreeWithPreview;

// Fixture for the main-screen tests below. Its helpers turn picture terms (copy, row, column,
// size) into the keys and clicks a user would make, so each test goes through the editor's real
// input path.
class TileWorkTest : public testing::EditorTest {
 protected:
  // Holds the modifiers only around this one key and clears them afterwards, so a Ctrl from one
  // call can't turn the next plain key into a shortcut.
  void Key(std::uint16_t word, std::uint8_t shift = 0) {
    rig().Hold(shift);
    rig().Key(word);
    rig().Hold(0);
  }
  void T() { Key(*KeyWordForLegend('T')); }
  // Ctrl with an arrow moves the picture by one cell; with `half` Shift is held as well, and the
  // move is half the picture, 8 cells at size 16.
  void Shift(std::uint8_t scan, bool half = false) {
    Key(KeyWordForScan(scan), half ? kCtrlKey | kShiftKey : kCtrlKey);
  }
  // Clicks picture cell (row, col) as it appears in one of the nine copies. Copies count from 0,
  // so (1, 1) is the middle one and (2, 2) the bottom right.
  void ClickIn(int copy_row, int copy_col, int row, int col, MouseButton button = MouseButton::Left,
               std::uint8_t shift = 0) {
    const auto p = CopyPoint(copy_row, copy_col, row, col);
    rig().Hold(shift);
    rig().Click(p.x, p.y, button);
    rig().Hold(0);
  }
  // Opens the size panel first, since the second click lands on a size only while that panel is
  // up. The sizes share one row, halfway down the panel's upper part; anything but 16 or 32 picks
  // the box at 560.
  void ChooseSize(int size) {
    rig().Click(testing::BoxPoint(CommandId::Resize).x, testing::BoxPoint(CommandId::Resize).y);
    const int x = size == 16 ? 510 : size == 32 ? 536 : 560;
    rig().Click(x, (kPanelTop + kPanelMiddle) / 2);
  }
  // Takes its size from the running editor, so call it only after Start.
  static Picture Scrambled() { return testing::ScrambledPicture(Editor().PictureSize, 7); }
};

TEST_F(TileWorkTest, TShowsNineCopiesAtEachSizeAndTAgainGivesTheGridPixelForPixel) {
  for (const int size : {16, 32, 64}) {
    SCOPED_TRACE(size);
    Start({"--size", std::to_string(size)});
    // A copy is 128 pixels wide at every size: 16 cells at 8, 32 at 4 or 64 at 2.
    EXPECT_EQ(TileScale(size), 128 / size);
    testing::DrawPicture(Scrambled());
    // A copy by value, because T redraws the live machine; `after` below can be a reference.
    const Machine before = TheMachine();
    T();
    EXPECT_TRUE(TiledViewShown());
    EXPECT_TRUE(TilesAgreeWithPreview());
    EXPECT_EQ(Editor().ChangeCount, 0) << "a view is no change";
    T();
    EXPECT_FALSE(TiledViewShown());
    const Machine& after = TheMachine();
    // Each side looks up its own shown page, so the comparison holds even if the view's round trip
    // ends on another page.
    EXPECT_EQ(after.pages[after.shown_page], before.pages[before.shown_page]);
    EXPECT_EQ(after.text.characters, before.text.characters);
    // Ends this size's run before the next Start. googletest calls TearDown again after the body,
    // so it has to bear a second call.
    TearDown();
  }
}

TEST_F(TileWorkTest, AClickInTheBottomRightCopyPaintsThePictureAndEveryCopyShowsIt) {
  Start();
  T();
  // The colours stand 20 pixels apart, so colour 4 is clicked at y = 4 * 20 + 90 = 170.
  rig().Click(620, 4 * 20 + 90);  // pen colour 4
  ClickIn(2, 2, 0, 0);
  Picture expected = testing::BlankPictureOf(16);
  expected[0][0] = 4;
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), expected));
  EXPECT_TRUE(TilesAgreeWithPreview());
  // The readout counts from 1 within the picture: row 0 of the bottom copy reads 1, not 33 as a
  // count down the whole view would give.
  EXPECT_EQ(Text(3, 54, 8), "縦 =  1 ");
  // UndoStep takes the step back and returns its name, so the check after it looks at the copies
  // of the blank picture again.
  EXPECT_EQ(UndoStep(), "描画");
  EXPECT_TRUE(TilesAgreeWithPreview());

  // The right button erases, from any copy.
  RedoStep();
  // The cell was painted through copy (2, 2) and is erased through copy (0, 1), which shows that
  // both lead to the same picture cell.
  ClickIn(0, 1, 0, 0, MouseButton::Right);
  EXPECT_EQ(testing::PreviewPicture()[0][0], 0);
  EXPECT_TRUE(TilesAgreeWithPreview());
}

TEST_F(TileWorkTest, AStrokeFromOneCopyIntoTheNextPaintsBothEdgeColumns) {
  Start();
  T();
  // Column 15 of copy 0 and column 0 of copy 1 are neighbours on the view, at view columns 15 and
  // 16, though they are opposite edges of the picture.
  const auto from = CopyPoint(1, 0, 5, 15);
  const auto to = CopyPoint(1, 1, 5, 0);
  rig().Move(from.x, from.y);
  rig().Press();
  rig().Move(to.x, to.y);
  rig().Release();
  Picture expected = testing::BlankPictureOf(16);
  expected[5][15] = expected[5][0] = kStartPenColour;
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), expected));
  EXPECT_TRUE(TilesAgreeWithPreview());
  // Crossing into another copy must not split the stroke: a single undo has to clear both cells.
  EXPECT_EQ(UndoStep(), "描画");
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), testing::BlankPictureOf(16)));

  // A drag faster than the polling is joined the short way, across the picture's edge: from
  // column 13 of one copy to column 2 of the next paints 13, 14, 15, 0, 1, 2 and nothing between.
  const auto far_from = CopyPoint(1, 0, 9, 13);
  const auto far_to = CopyPoint(1, 1, 9, 2);
  rig().Move(far_from.x, far_from.y);
  rig().Press();
  rig().Move(far_to.x, far_to.y);
  rig().Release();
  Picture joined = testing::BlankPictureOf(16);
  for (const int col : {13, 14, 15, 0, 1, 2}) joined[9][col] = kStartPenColour;
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), joined));
  EXPECT_TRUE(TilesAgreeWithPreview());
}

// Lines run between the two points as they stand on the tiled view, each cell wrapped into the
// picture: within a copy a line stays in it, however long; over a copy's edge it goes on at the
// other side of the picture. So for a fast drag and for a Shift+click alike.
TEST_F(TileWorkTest, LinesRunAsTheyStandOnTheView) {
  const struct {
    const char* name;
    // A copy and column make a view column, copy * 16 + col. The leftward case runs from 2 * 16 +
    // 2 = 34 to 1 * 16 + 12 = 28, and cells 28 to 34 taken modulo 16 are 12 to 15, then 0 to 2.
    int from_copy, from_col, to_copy, to_col;  // copies of the middle row; picture columns
    std::vector<int> cols;                     // painted on row 6
  } cases[] = {
      {"within a copy, 0 to 13", 1, 0, 1, 13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"within a copy, 15 to 2", 0, 15, 0, 2, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"over an edge, 14 to 1", 0, 14, 1, 1, {14, 15, 0, 1}},
      {"over an edge leftwards", 2, 2, 1, 12, {12, 13, 14, 15, 0, 1, 2}},
  };
  for (const bool shift_click : {false, true}) {
    for (const auto& c : cases) {
      const std::string name = std::string(c.name) + (shift_click ? ", Shift+click" : ", drag");
      // Each case starts the editor anew, because the expected picture holds this case's line and
      // nothing else.
      Start();
      T();
      const auto from = CopyPoint(1, c.from_copy, 6, c.from_col);
      const auto to = CopyPoint(1, c.to_copy, 6, c.to_col);
      if (shift_click) {
        // The plain click sets the point from which the Shift+click draws its line.
        rig().Click(from.x, from.y);
        rig().Hold(kShiftKey);
        rig().Click(to.x, to.y);
        rig().Hold(0);
      } else {
        rig().Move(from.x, from.y);
        rig().Press();
        rig().Move(to.x, to.y);
        rig().Release();
      }
      Picture expected = testing::BlankPictureOf(16);
      for (const int col : c.cols) expected[6][col] = kStartPenColour;
      EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), expected)) << name;
      EXPECT_TRUE(TilesAgreeWithPreview()) << name;
    }
  }
}

TEST_F(TileWorkTest, MirrorModesShiftLinesAndCtrlPickWorkInTheCopies) {
  Start();
  T();
  rig().Click(testing::BoxPoint(CommandId::Mirror).x, testing::BoxPoint(CommandId::Mirror).y);
  rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);  // left-right mirror
  ClickIn(0, 2, 3, 2);
  Picture expected = testing::BlankPictureOf(16);
  // The mirror image of column 2 in a picture 16 wide is 15 - 2 = 13.
  expected[3][2] = expected[3][13] = kStartPenColour;
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), expected));
  EXPECT_TRUE(TilesAgreeWithPreview());

  // Back to the plain pen; a Shift+click line from (3, 2) to (3, 14) of the same copy runs
  // within it: 2, 3, ..., 14.
  rig().Click(testing::BoxPoint(CommandId::Mirror).x, testing::BoxPoint(CommandId::Mirror).y);
  ClickIn(0, 2, 3, 14, MouseButton::Left, kShiftKey);
  // Column 2 is already painted by the mirrored click, so the loop can begin at 3.
  for (int col = 3; col <= 14; ++col) expected[3][col] = kStartPenColour;
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), expected));
  EXPECT_TRUE(TilesAgreeWithPreview());
  EXPECT_EQ(UndoStep(), "直線");
  RedoStep();

  rig().Click(620, 9 * 20 + 90);
  ClickIn(1, 1, 8, 8);
  // Another colour is chosen before the pick; otherwise the pen would still be 9 and the last
  // check would pass without any picking.
  rig().Click(620, 2 * 20 + 90);
  ClickIn(2, 0, 8, 8, MouseButton::Left, kCtrlKey);
  EXPECT_EQ(Editor().PenColour, 9) << "picked from another copy";
}

TEST_F(TileWorkTest, CommandsLoadResizeAndNewKeepTheTiledView) {
  Start();
  testing::DrawPicture(Scrambled());
  T();
  rig().Click(testing::BoxPoint(CommandId::Rotate).x,
              testing::BoxPoint(CommandId::Rotate).y);  // rotate
  EXPECT_TRUE(TiledViewShown());
  EXPECT_TRUE(TilesAgreeWithPreview());
  EXPECT_EQ(UndoStep(), "回転");
  EXPECT_TRUE(TilesAgreeWithPreview());
  RedoStep();

  ChooseSize(32);
  ASSERT_EQ(Editor().PictureSize, 32);
  EXPECT_TRUE(TiledViewShown());
  EXPECT_TRUE(TilesAgreeWithPreview()) << "32 x 32 tiles at 4";
  // The size change is an undo step too, so the view has to go back from scale 4 to scale 8 along
  // with the picture.
  UndoStep();
  ASSERT_EQ(Editor().PictureSize, 16);
  EXPECT_TRUE(TilesAgreeWithPreview()) << "undone to 16 x 16";

  rig().Click(testing::BoxPoint(CommandId::New).x,
              testing::BoxPoint(CommandId::New).y);               // start over
  rig().Click(testing::kUpperAnswer.x, testing::kUpperAnswer.y);  // yes, throw it away
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), testing::BlankPictureOf(16)));
  EXPECT_TRUE(TiledViewShown());
  EXPECT_TRUE(TilesAgreeWithPreview());
  // Leaving the view after all these changes must draw the grid from the present picture, not from
  // the one that stood when T was first pressed.
  T();
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
}

TEST_F(TileWorkTest, CtrlArrowsMoveThePictureWithWrapAroundAsUndoSteps) {
  Start();
  const Picture original = Scrambled();
  testing::DrawPicture(original);
  Shift(kScanRight);
  Shift(kScanRight);
  Picture moved = testing::PreviewPicture();
  // Two steps right carry column 0 to column 2, and column 14 to 16, which wraps to 0.
  EXPECT_EQ(moved[4][2], original[4][0]);
  EXPECT_EQ(moved[4][0], original[4][14]);
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  EXPECT_NE(Editor().ChangeCount, 0);
  Shift(kScanLeft);
  Shift(kScanLeft);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), original));
  // Each key press is a step of its own: undoing the last of the two left shifts leaves the
  // picture one column to the right, so column 0 shows at 1.
  EXPECT_EQ(UndoStep(), "ずらし");
  EXPECT_EQ(testing::PreviewPicture()[4][1], original[4][0]);
  RedoStep();

  // Up and down, by one and by half, in the tiled view too.
  T();
  // Half of 16 is 8, so the upper and lower halves change places and each row is found 8 rows
  // away.
  Shift(kScanDown, true);
  moved = testing::PreviewPicture();
  for (int col = 0; col < 16; ++col) {
    EXPECT_EQ(moved[8][col], original[0][col]) << col;
    EXPECT_EQ(moved[0][col], original[8][col]) << col;
  }
  EXPECT_TRUE(TilesAgreeWithPreview());
  Shift(kScanUp, true);
  // The half shift up has just restored the picture, so this single step sends row 0 round to row
  // 15.
  Shift(kScanUp);
  EXPECT_EQ(testing::PreviewPicture()[15][3], original[0][3]);
  // The half shifts right and left cancel out, and the step down takes back the step up, so the
  // original must return exactly.
  Shift(kScanRight, true);
  Shift(kScanLeft, true);
  Shift(kScanDown);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), original));
  EXPECT_TRUE(TilesAgreeWithPreview());
}

}  // namespace
}  // namespace bittiler
