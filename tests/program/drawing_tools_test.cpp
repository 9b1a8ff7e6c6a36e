// The drawing tools on the main screen: chosen by keys, the fill, and the shapes that follow the
// pointer from press to release, each one step of the history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing_tool.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/shape_cells.h"
#include "core/tiled_view.h"
#include "platform/encoding.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "program/command_table.h"
#include "support/canvas_test.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler {
namespace {

using testing::BlankPictureOf;
using testing::CellPoint;
using testing::CopyPoint;
using testing::Picture;
using testing::PreviewPicture;
using testing::SamePicture;

class DrawingToolsTest : public testing::CanvasTest {
 protected:
  void Escape() { KeyWord(KeyWordForScan(kScanEsc)); }
  // The shift state is set before the click and taken back after it, so that it cannot leak into
  // the next click of the test.
  void ClickAt(testing::ScreenPoint p, MouseButton button = MouseButton::Left,
               std::uint8_t shift = 0) {
    rig().Hold(shift);
    rig().Click(p.x, p.y, button);
    rig().Hold(0);
  }
  // The colours stand 20 pixels apart in one column, so colour 5 is clicked at y = 190 and colour
  // 9 at y = 270.
  void PickColour(int colour) { rig().Click(620, 20 * colour + 90); }
  // Works on its own copy, so the caller's picture stays usable as the state before the step.
  // Cells named twice do no harm.
  static Picture With(Picture picture, const std::vector<PicturePoint>& cells, int colour) {
    for (const PicturePoint& p : cells) picture[p.row][p.col] = colour;
    return picture;
  }
  // Undo takes the step back to `before` exactly, and redo gives `after` again.
  void ExpectOneStep(const Picture& before, const Picture& after, const std::string& name) {
    // The step must already have been made when this is called. It ends with the step redone, so a
    // test that wants the earlier picture back has to undo once more.
    EXPECT_TRUE(SamePicture(PreviewPicture(), after));
    EXPECT_EQ(UndoStep(), name);
    EXPECT_TRUE(SamePicture(PreviewPicture(), before));
    // The canvas shows either the grid or the tiles, and each view has its own check against the
    // preview.
    EXPECT_TRUE(TiledViewShown() ? testing::TilesAgreeWithPreview()
                                 : testing::CanvasAgreesWithPreview());
    EXPECT_EQ(RedoStep(), name);
    EXPECT_TRUE(SamePicture(PreviewPicture(), after));
  }
};

TEST_F(DrawingToolsTest, KeysChooseEachToolShownUnderThePositionAndEscGoesBackToThePen) {
  Start();
  // A full copy, since the machine goes on changing under the keys that follow.
  const Machine before = TheMachine();
  struct Case {
    char legend;
    std::uint8_t shift;
    DrawingTool tool;
    std::string shown;
  };
  const Case cases[] = {
      {'F', 0, DrawingTool::Fill, "道具: 塗りつぶし"},
      {'L', 0, DrawingTool::Line, "道具: 直線"},
      {'R', 0, DrawingTool::Rectangle, "道具: 四角"},
      {'R', kShiftKey, DrawingTool::FilledRectangle, "道具: 塗り四角"},
      {'E', 0, DrawingTool::Ellipse, "道具: 楕円"},
      {'E', kShiftKey, DrawingTool::FilledEllipse, "道具: 塗り楕円"},
  };
  for (const Case& c : cases) {
    // No Esc comes between the cases, so each key also has to replace the tool chosen before it.
    Key(c.legend, c.shift);
    EXPECT_EQ(CurrentTool(), c.tool);
    // The shorter names leave nothing of the longer ones before them.
    EXPECT_EQ(Text(kToolLineRow, kToolLineColumn, kToolLineCells),
              c.shown + std::string(kToolLineCells - ShiftJisLength(c.shown), ' '));
  }
  Escape();
  EXPECT_EQ(CurrentTool(), DrawingTool::Pen);
  Key('F');
  // B is the other way back to the pen, tried here from the fill.
  Key('B');
  EXPECT_EQ(CurrentTool(), DrawingTool::Pen);
  const Machine& after = TheMachine();
  // Each side is indexed with its own shown page, so the visible pictures are compared even if
  // another page is on show by then.
  EXPECT_EQ(after.pages[after.shown_page], before.pages[before.shown_page]);
  EXPECT_EQ(after.text.characters, before.text.characters) << "the pen's screen as the original";
  EXPECT_EQ(after.text.attributes, before.text.attributes);
}

class FillTest : public DrawingToolsTest, public ::testing::WithParamInterface<int> {};

// A ring of colour 2 with a gap-free border; the fill stays inside it at every size.
TEST_P(FillTest, AClickFillsTheEnclosedAreaAsOneStep) {
  const int n = GetParam();
  Start({"--size", std::to_string(n)});
  Picture before = BlankPictureOf(n);
  // For n = 16 the ring covers rows 2 to 13 and columns 3 to 14. It is not centred, so rows and
  // columns mixed up in the fill would show.
  for (const PicturePoint& p : RectangleCells({2, 3}, {n - 3, n - 2}, ShapeFill::Outline)) {
    before[p.row][p.col] = 2;
  }
  Begin(before);
  PickColour(5);
  Key('F');
  ClickAt(CellPoint(n / 2, n / 2));
  // The inside is the ring's rectangle drawn in by one cell on each side: rows 3 to 12 and columns
  // 4 to 13 for n = 16.
  const Picture after = With(before, RectangleCells({3, 4}, {n - 4, n - 3}, ShapeFill::Filled), 5);
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  ExpectOneStep(before, after, "塗潰し");
  // The right button fills with colour 0; outside the ring that is no change and no step.
  const auto steps = MeasureHistory().steps;
  ClickAt(CellPoint(0, 0), MouseButton::Right);
  EXPECT_EQ(MeasureHistory().steps, steps);
  // The inside was blank before the first fill, so filling it with colour 0 restores the starting
  // picture.
  ClickAt(CellPoint(n / 2, n / 2), MouseButton::Right);
  EXPECT_TRUE(SamePicture(PreviewPicture(), before));
}

// These are the sizes that the --size option accepts.
INSTANTIATE_TEST_SUITE_P(Sizes, FillTest, ::testing::Values(16, 32, 64));

TEST_F(DrawingToolsTest, ShiftFillsThroughCornersToo) {
  Start();
  Picture before = BlankPictureOf(16);
  // A diagonal wall: four neighbours stop at it, eight pass its corners.
  for (int i = 0; i < 16; ++i) before[i][15 - i] = 3;
  Begin(before);
  Key('F');
  ClickAt(CellPoint(0, 0));
  Picture four = before;
  for (int row = 0; row < 16; ++row) {
    // The wall lies where row + col is 15, so the cells on the near side are those with a sum
    // below 15.
    for (int col = 0; col < 15 - row; ++col) four[row][col] = kStartPenColour;
  }
  EXPECT_TRUE(SamePicture(PreviewPicture(), four));
  // The second fill has to start from the same wall, with the corner blank again.
  UndoStep();
  ClickAt(CellPoint(0, 0), MouseButton::Left, kShiftKey);
  // A diagonal step slips between two wall cells, for example from (0, 14) to (1, 15) past (0, 15)
  // and (1, 14). The fill then reaches both sides, and just the wall keeps its colour.
  Picture eight = before;
  for (auto& row : eight) {
    for (int& colour : row) colour = colour == 0 ? kStartPenColour : colour;
  }
  EXPECT_TRUE(SamePicture(PreviewPicture(), eight));
}

TEST_F(DrawingToolsTest, InTheTiledViewAFillCrossesThePictureEdge) {
  Start();
  // A wall down column 8 with the area left of it open to the right edge across column 0.
  Picture before = BlankPictureOf(16);
  for (int row = 0; row < 16; ++row) before[row][8] = 1;
  Begin(before);
  Key('T');
  Key('F');
  PickColour(6);
  ClickAt(CopyPoint(1, 1, 4, 12));  // right of the wall: reaches columns 0-7 only across the edge
  Picture after = before;
  for (auto& row : after) {
    for (int& colour : row) colour = colour == 0 ? 6 : colour;
  }
  EXPECT_TRUE(testing::TilesAgreeWithPreview());
  ExpectOneStep(before, after, "塗潰し");
  // On the grid the same wall and edge hold the fill on one side.
  UndoStep();
  // T leads back to the grid, while the fill tool and colour 6 stay chosen.
  Key('T');
  ClickAt(CellPoint(4, 12));
  Picture grid_after = before;
  for (auto& row : grid_after) {
    for (int col = 9; col < 16; ++col) row[col] = 6;
  }
  EXPECT_TRUE(SamePicture(PreviewPicture(), grid_after));
}

TEST_F(DrawingToolsTest, InAMirroredModeTheMirroredPointFillsToo) {
  Start();
  Picture before = BlankPictureOf(16);
  // The two walls leave three areas: rows 0 to 2, 4 to 11 and 13 to 15. The two outer ones do not
  // touch, so one click can fill both only through the mirrored point.
  for (int col = 0; col < 16; ++col) before[3][col] = before[12][col] = 1;
  Begin(before);
  // The mirror box asks a question, and the second click picks the answer. The assertion after it
  // stops the test if the mode was not taken.
  rig().Click(testing::BoxPoint(CommandId::Mirror).x, testing::BoxPoint(CommandId::Mirror).y);
  rig().Click(testing::kUpperAnswer.x, testing::kUpperAnswer.y);  // top-bottom
  ASSERT_EQ(Editor().DrawMode, DrawingMode::TopBottom);
  Key('F');
  ClickAt(CellPoint(0, 4));
  Picture after = before;
  for (int col = 0; col < 16; ++col) {
    // The click in row 0 is mirrored to row 15. Both areas belong to a single step, and the middle
    // one stays blank.
    for (const int row : {0, 1, 2, 13, 14, 15}) after[row][col] = kStartPenColour;
  }
  ExpectOneStep(before, after, "塗潰し");
}

// One shape tool with the key that chooses it and the history name of its step. An outline and its
// filled form share that name. The function gives the expected cells from the press point and the
// release point.
struct ShapeCase {
  const char* name;
  char legend;
  std::uint8_t shift;
  std::string step;
  std::vector<PicturePoint> (*cells)(PicturePoint, PicturePoint);
};

class ShapeTest : public DrawingToolsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, FollowsThePointerAndIsPaintedOnReleaseAsOneStep) {
  const ShapeCase& c = GetParam();
  Start({"--size", "32"});
  // A picture of mixed colours shows whether the cells under a passing shape get their own colours
  // back. On a blank one, wiping them to 0 would look the same.
  const Picture before = testing::ScrambledPicture(32, 3);
  Begin(before);
  PickColour(9);
  Key(c.legend, c.shift);
  const int changes = Editor().ChangeCount;
  const auto steps = MeasureHistory().steps;
  // The pointer has to be in place first, since the press takes its position as the fixed corner.
  rig().Move(CellPoint(4, 5).x, CellPoint(4, 5).y);
  rig().Press();
  rig().Move(CellPoint(20, 29).x, CellPoint(20, 29).y);
  // While dragging the shape shows on the canvas and the preview, but is no change yet.
  EXPECT_TRUE(SamePicture(PreviewPicture(), With(before, c.cells({4, 5}, {20, 29}), 9)));
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  EXPECT_EQ(Editor().ChangeCount, changes);
  EXPECT_EQ(MeasureHistory().steps, steps);
  // Moved on, the first shape is gone and the new one shows.
  rig().Move(CellPoint(9, 2).x, CellPoint(9, 2).y);
  // The press point stays the fixed corner. The new end lies to the left of it, so the shape must
  // also work when dragged backwards.
  const Picture after = With(before, c.cells({4, 5}, {9, 2}), 9);
  EXPECT_TRUE(SamePicture(PreviewPicture(), after));
  rig().Release();
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  // However many moves the drag had, the release records one step.
  EXPECT_EQ(MeasureHistory().steps, steps + 1);
  EXPECT_NE(Editor().ChangeCount, 0);
  ExpectOneStep(before, after, c.step);
}

// The table holds plain function pointers with two points as parameters, so the fill argument has
// to be bound in small functions. LineCells already has that form and is used directly.
std::vector<PicturePoint> Rectangle(PicturePoint a, PicturePoint b) {
  return RectangleCells(a, b, ShapeFill::Outline);
}
std::vector<PicturePoint> FilledRectangle(PicturePoint a, PicturePoint b) {
  return RectangleCells(a, b, ShapeFill::Filled);
}
std::vector<PicturePoint> Ellipse(PicturePoint a, PicturePoint b) {
  return EllipseCells(a, b, ShapeFill::Outline);
}
std::vector<PicturePoint> FilledEllipse(PicturePoint a, PicturePoint b) {
  return EllipseCells(a, b, ShapeFill::Filled);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ShapeTest,
    ::testing::Values(ShapeCase{"Line", 'L', 0, "直線", LineCells},
                      ShapeCase{"Rectangle", 'R', 0, "四角", Rectangle},
                      ShapeCase{"FilledRectangle", 'R', kShiftKey, "四角", FilledRectangle},
                      ShapeCase{"Ellipse", 'E', 0, "楕円", Ellipse},
                      ShapeCase{"FilledEllipse", 'E', kShiftKey, "楕円", FilledEllipse}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DrawingToolsTest, EscOrTheOtherButtonDropsAHalfMadeShape) {
  Start();
  const Picture before = testing::ScrambledPicture(16, 5);
  Begin(before);
  Key('E', kShiftKey);
  const auto steps = MeasureHistory().steps;
  rig().Move(CellPoint(1, 1).x, CellPoint(1, 1).y);
  rig().Press();
  rig().Move(CellPoint(10, 12).x, CellPoint(10, 12).y);
  // The left button is still down here, so the release that follows belongs to a shape that no
  // longer exists.
  Escape();
  EXPECT_TRUE(SamePicture(PreviewPicture(), before));
  rig().Release();
  EXPECT_TRUE(SamePicture(PreviewPicture(), before)) << "the release after Esc paints nothing";
  EXPECT_EQ(Editor().ChangeCount, 0);
  EXPECT_EQ(MeasureHistory().steps, steps);

  // The same drag again, now dropped by pressing the right button while the left is held. Both are
  // released afterwards, so that neither stays down.
  rig().Move(CellPoint(1, 1).x, CellPoint(1, 1).y);
  rig().Press();
  rig().Move(CellPoint(10, 12).x, CellPoint(10, 12).y);
  rig().Press(MouseButton::Right);
  rig().Release();
  rig().Release(MouseButton::Right);
  EXPECT_TRUE(SamePicture(PreviewPicture(), before));
  EXPECT_FALSE(rig().Ended()) << "both buttons in a drag end the shape, not the program";
  EXPECT_EQ(MeasureHistory().steps, steps);
}

TEST_F(DrawingToolsTest, ShiftMakesASquareAndACircle) {
  Start();
  Key('R');
  // The drag spans 4 rows and 11 columns. The shorter side counts, which puts the far corner at
  // (6, 6).
  Drag(CellPoint(2, 2), CellPoint(6, 13), MouseButton::Left, kShiftKey);
  EXPECT_TRUE(SamePicture(PreviewPicture(),
                          With(BlankPictureOf(16), Rectangle({2, 2}, {6, 6}), kStartPenColour)));
  Key('E');
  // Here the drag goes up and to the left by 9 rows and 7 columns. The shorter side is 7 and the
  // direction is kept, so the corner is (8, 8).
  Drag(CellPoint(15, 15), CellPoint(6, 8), MouseButton::Left, kShiftKey);
  EXPECT_TRUE(SamePicture(PreviewPicture(),
                          With(With(BlankPictureOf(16), Rectangle({2, 2}, {6, 6}), kStartPenColour),
                               Ellipse({15, 15}, {8, 8}), kStartPenColour)));
}

TEST_F(DrawingToolsTest, InTheTiledViewAShapeDraggedIntoTheNextCopyWraps) {
  Start();
  Key('T');
  Key('R', kShiftKey);
  // The end point lies one copy further down and to the right, at row 16 + 1 and column 16 + 2.
  // The shape is spanned in these running coordinates, and its cells are then taken modulo 16.
  Drag(CopyPoint(1, 1, 13, 12), CopyPoint(2, 2, 1, 2));  // rows 13-17, columns 12-18
  Picture after = BlankPictureOf(16);
  // Row 17 comes back as row 1 and column 18 as column 2, which gives five rows of seven cells.
  for (int row : {13, 14, 15, 0, 1}) {
    for (int col : {12, 13, 14, 15, 0, 1, 2}) after[row][col] = kStartPenColour;
  }
  EXPECT_TRUE(SamePicture(PreviewPicture(), after));
  EXPECT_TRUE(testing::TilesAgreeWithPreview());
}

TEST_F(DrawingToolsTest, InAMirroredModeTheLeftButtonsShapeIsMirroredTheRightButtonsIsNot) {
  Start();
  rig().Click(testing::BoxPoint(CommandId::Mirror).x, testing::BoxPoint(CommandId::Mirror).y);
  rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);  // left-right
  ASSERT_EQ(Editor().DrawMode, DrawingMode::LeftRight);
  Key('L');
  Drag(CellPoint(1, 1), CellPoint(5, 4));
  Picture after = With(BlankPictureOf(16), LineCells({1, 1}, {5, 4}), kStartPenColour);
  // Column c is mirrored to 15 - c, so the line from (1, 1) to (5, 4) appears again from (1, 14)
  // to (5, 11).
  for (const PicturePoint& p : LineCells({1, 1}, {5, 4}))
    after[p.row][15 - p.col] = kStartPenColour;
  EXPECT_TRUE(SamePicture(PreviewPicture(), after));
  Drag(CellPoint(3, 0), CellPoint(3, 15), MouseButton::Right);
  // The right button draws with colour 0 and so clears row 3, including the cells of both lines
  // there.
  for (int col = 0; col < 16; ++col) after[3][col] = 0;
  EXPECT_TRUE(SamePicture(PreviewPicture(), after));
}

TEST_F(DrawingToolsTest, GHidesTheGridLinesAndGAgainGivesThemBack) {
  for (const int n : {16, 64}) {
    SCOPED_TRACE(n);
    Start({"--size", std::to_string(n)});
    Begin(testing::ScrambledPicture(n, 9));
    const Machine before = TheMachine();
    // The frame lines at 10 and 394 are 384 pixels apart, shared by n cells: 24 pixels each for 16
    // cells and 6 for 64.
    const int k = Editor().CellSize;
    Key('G');
    // Each line between cells takes the colour of the cell right of it or below it; the frame
    // round the canvas stays.
    const Picture shown = PreviewPicture();
    for (int i = 1; i < n; ++i) {
      // The fixed coordinate 13 is three pixels in from the frame, which lies within the first row
      // or column at both sizes.
      EXPECT_EQ(testing::ShownPixel(10 + i * k, 13), shown[0][i]) << "line " << i;
      EXPECT_EQ(testing::ShownPixel(13, 10 + i * k), shown[i][0]) << "line " << i;
    }
    EXPECT_EQ(testing::ShownPixel(10, 200), Editor().GridColour);
    EXPECT_EQ(testing::ShownPixel(394, 200), Editor().GridColour);
    EXPECT_TRUE(testing::CanvasAgreesWithPreview());
    // Painting and filling keep to their cells without lines to stop them.
    rig().Click(CellPoint(1, 1).x, CellPoint(1, 1).y);
    Key('F');
    rig().Click(CellPoint(n - 2, n - 2).x, CellPoint(n - 2, n - 2).y);
    EXPECT_TRUE(testing::CanvasAgreesWithPreview());
    // One undo for the fill and one for the pen, so that the picture is the same as in the saved
    // machine.
    UndoStep();
    UndoStep();
    Key('G');
    // The canvas as it was before G, grid lines and all (the markers moved with the clicks).
    const Machine& after = TheMachine();
    // Differing pixels are counted, so a wrong canvas gives one failure instead of thousands.
    int differences = 0;
    for (int y = kCanvasTop; y <= kCanvasBottom; ++y) {
      for (int x = kCanvasLeft; x <= kCanvasRight; ++x) {
        const std::size_t i = PixelIndex(x, y);
        differences += after.pages[after.shown_page][i] != before.pages[before.shown_page][i];
      }
    }
    EXPECT_EQ(differences, 0);
    // Ends this size so that the next Start begins afresh. GoogleTest calls TearDown once more
    // after the test body, so the function has to bear being called repeatedly.
    TearDown();
  }
}

}  // namespace
}  // namespace bittiler
