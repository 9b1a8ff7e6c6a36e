// The rectangle selection and its copy, drawing by keyboard, and the outline of the cell under
// the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/canvas_marks.h"
#include "core/drawing_tool.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/shape_cells.h"
#include "core/tiled_view.h"
#include "formats/gra_codec.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/screen_outlines.h"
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

class SelectionTest : public testing::CanvasTest {
 protected:
  void KeyScan(std::uint8_t scan, std::uint8_t shift = 0) { KeyWord(KeyWordForScan(scan), shift); }
  // The outline of cells (top, left) to (bottom, right) on the grid, as the selection shows it.
  static ScreenOutline GridBox(int top, int left, int bottom, int right, int colour, bool dashed) {
    const int k = Editor().CellSize;
    return {1,      10 + left * k, 10 + top * k, 10 + (right + 1) * k, 10 + (bottom + 1) * k,
            colour, dashed};
  }
  static bool Shown(const ScreenOutline& outline) {
    for (const ScreenOutline& o : ShownOutlines()) {
      if (o == outline) return true;
    }
    return false;
  }
  // A picture with a 3 x 3 block of colours 1-9 at rows 2-4, columns 3-5.
  static Picture Block() {
    Picture picture = BlankPictureOf(16);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) picture[2 + r][3 + c] = 1 + 3 * r + c;
    }
    return picture;
  }
  static Picture BlockAt(Picture picture, int top, int left) {
    const Picture block = Block();
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) picture[top + r][left + c] = block[2 + r][3 + c];
    }
    return picture;
  }
  void ExpectOneStep(const Picture& before, const Picture& after, const std::string& name) {
    EXPECT_TRUE(SamePicture(PreviewPicture(), after));
    EXPECT_EQ(UndoStep(), name);
    EXPECT_TRUE(SamePicture(PreviewPicture(), before));
    EXPECT_EQ(RedoStep(), name);
    EXPECT_TRUE(SamePicture(PreviewPicture(), after));
  }
};

TEST_F(SelectionTest, ADragSelectsADragInsideMovesThePixelsAsOneStepLeavingColourZero) {
  Start();
  Begin(Block());
  Key('S');
  Drag(CellPoint(2, 3), CellPoint(4, 5));
  EXPECT_TRUE(Shown(GridBox(2, 3, 4, 5, kSelectionColour, true)));
  EXPECT_EQ(Editor().ChangeCount, 0) << "selecting is no change";
  // Over the picture's old place partly: what it passes over shows again after it.
  Drag(CellPoint(3, 4), CellPoint(9, 2));
  const Picture after = BlockAt(BlankPictureOf(16), 8, 1);
  EXPECT_TRUE(Shown(GridBox(8, 1, 10, 3, kSelectionColour, true)));
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  ExpectOneStep(Block(), after, "移動");
  // A click outside takes the selection away and leaves the pixels where they are.
  rig().Click(CellPoint(14, 14).x, CellPoint(14, 14).y);
  EXPECT_TRUE(ShownOutlines().empty());
  EXPECT_TRUE(SamePicture(PreviewPicture(), after));
}

TEST_F(SelectionTest, CopyPasteCutAndDeleteAreEachOneStep) {
  Start();
  Begin(Block());
  Key('S');
  Drag(CellPoint(2, 3), CellPoint(4, 5));
  Key('C', kCtrlKey);
  rig().Move(CellPoint(10, 10).x, CellPoint(10, 10).y);
  Key('V', kCtrlKey);
  const Picture pasted = BlockAt(Block(), 10, 10);
  EXPECT_TRUE(Shown(GridBox(10, 10, 12, 12, kSelectionColour, true)));
  ExpectOneStep(Block(), pasted, "貼付け");
  // The paste is selected and lifted: a drag carries it on and shows what was under it.
  Drag(CellPoint(11, 11), CellPoint(13, 12));
  const Picture moved = BlockAt(Block(), 12, 11);
  ExpectOneStep(pasted, moved, "移動");
  KeyScan(kScanDelete);
  ExpectOneStep(moved, Block(), "消去");
  // Cut: the copy is taken and the place cleared.
  Drag(CellPoint(2, 3), CellPoint(3, 5));
  Key('X', kCtrlKey);
  Picture cut = Block();
  for (int c = 3; c <= 5; ++c) cut[2][c] = cut[3][c] = 0;
  ExpectOneStep(Block(), cut, "切取り");
  rig().Move(CellPoint(0, 0).x, CellPoint(0, 0).y);
  Key('V', kCtrlKey);
  Picture back = cut;
  for (int c = 0; c < 3; ++c) back[0][c] = c + 1, back[1][c] = c + 4;
  EXPECT_TRUE(SamePicture(PreviewPicture(), back));
}

TEST_F(SelectionTest, TheCopyOfA16PictureIsPastedIntoA64PictureAndSaved) {
  Start();
  Begin(Block());
  Key('A', kCtrlKey);
  EXPECT_EQ(CurrentTool(), DrawingTool::Select);
  Key('C', kCtrlKey);
  // The size change, answered for 64 x 64.
  rig().Click(testing::BoxPoint(CommandId::Resize).x, testing::BoxPoint(CommandId::Resize).y);
  rig().Click(560, (kPanelTop + kPanelMiddle) / 2);
  ASSERT_EQ(Editor().PictureSize, 64);
  EXPECT_TRUE(ShownOutlines().empty()) << "the selection does not outlive its picture";
  rig().Move(CellPoint(40, 30).x, CellPoint(40, 30).y);
  Key('V', kCtrlKey);
  // The size change keeps the picture at the top-left; the paste puts the whole 16 x 16 there.
  Picture expected = BlankPictureOf(64);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) expected[2 + r][3 + c] = expected[42 + r][33 + c] = 1 + 3 * r + c;
  }
  EXPECT_TRUE(SamePicture(PreviewPicture(), expected));
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  Key('S', kCtrlKey);
  rig().Type("tile\r");
  EXPECT_TRUE(std::filesystem::exists(folder() / "tile64.GRA"));
  EXPECT_EQ(Editor().ChangeCount, 0);
}

TEST_F(SelectionTest, ArrowsMoveTheSelectionAPixelWrappingInTheTiledViewNeverPastTheGridsEdge) {
  Start();
  Begin(Block());
  Key('S');
  Drag(CellPoint(2, 3), CellPoint(4, 5));
  const testing::ScreenOutsidePicture outside;
  for (int i = 0; i < 20; ++i) KeyScan(kScanLeft);
  // On the grid one column stays on the picture; the rest is held, not painted outside.
  Picture edge = BlankPictureOf(16);
  for (int r = 0; r < 3; ++r) edge[2 + r][0] = 3 + 3 * r;
  EXPECT_TRUE(SamePicture(PreviewPicture(), edge));
  EXPECT_TRUE(outside.Unchanged());
  for (int i = 0; i < 5; ++i) KeyScan(kScanRight);
  EXPECT_TRUE(SamePicture(PreviewPicture(), BlockAt(BlankPictureOf(16), 2, 3)));
  EXPECT_EQ(UndoStep(), "移動");
  // In the tiled view it goes on across the edge.
  rig().Click(CellPoint(14, 14).x, CellPoint(14, 14).y);
  Begin(Block());
  Key('T');
  Drag(CopyPoint(1, 1, 2, 3), CopyPoint(1, 1, 4, 5));
  for (int i = 0; i < 5; ++i) KeyScan(kScanLeft);
  Picture wrapped = BlankPictureOf(16);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) wrapped[2 + r][(14 + c) % 16] = 1 + 3 * r + c;
  }
  EXPECT_TRUE(SamePicture(PreviewPicture(), wrapped));
  EXPECT_TRUE(testing::TilesAgreeWithPreview());
}

TEST_F(SelectionTest, EscGivesBackTheOriginalScreen) {
  Start();
  const Machine before = TheMachine();
  KeyScan(kScanLeft);  // the cursor, shown at the first cell
  Key('S');
  Key('A', kCtrlKey);
  KeyScan(kScanDown);  // the selection moved, of a blank picture
  EXPECT_FALSE(ShownOutlines().empty());
  KeyScan(kScanEsc);
  EXPECT_EQ(KeyCursor(), std::nullopt);
  EXPECT_EQ(CurrentTool(), DrawingTool::Pen);
  EXPECT_TRUE(ShownOutlines().empty());
  rig().Move(600, 300);  // off the canvas
  const Machine& after = TheMachine();
  EXPECT_EQ(after.pages[after.shown_page], before.pages[before.shown_page]);
  EXPECT_EQ(after.text.characters, before.text.characters);
  EXPECT_EQ(after.text.attributes, before.text.attributes);
}

TEST_F(SelectionTest, TheSamePictureDrawnByKeyboardAlone) {
  Start();
  // The cursor starts at the last click's cell, (0, 0), and shows once an arrow moves it.
  KeyScan(kScanRight);
  EXPECT_EQ(KeyCursor(), (PicturePoint{0, 1}));
  EXPECT_TRUE(Shown(GridBox(0, 1, 0, 1, kKeyCursorColour, false)));
  EXPECT_EQ(Text(3, 64, 8), "横 =  2 ");
  KeyScan(kScanSpace);  // the pen
  KeyScan(kScanDown);
  KeyScan(kScanDown);
  Key('R');
  KeyScan(kScanSpace);  // a rectangle from (2, 1) ...
  for (int i = 0; i < 3; ++i) KeyScan(kScanRight);
  KeyScan(kScanDown);
  KeyScan(kScanSpace);            // ... to (3, 4)
  rig().Click(620, 5 * 20 + 90);  // the pen colour 5, from the palette
  Key('F');
  KeyScan(kScanLeft);
  KeyScan(kScanDown);
  KeyScan(kScanDown);
  KeyScan(kScanSpace);      // fills the outside of the rectangle with colour 5
  KeyScan(kScanBackSpace);  // and back to colour 0, as a right click does
  Picture expected = BlankPictureOf(16);
  expected[0][1] = kStartPenColour;
  for (const PicturePoint& p : RectangleCells({2, 1}, {3, 4}, ShapeFill::Outline)) {
    expected[p.row][p.col] = kStartPenColour;
  }
  EXPECT_TRUE(SamePicture(PreviewPicture(), expected));
  EXPECT_EQ(UndoStep(), "塗潰し");
  EXPECT_EQ(UndoStep(), "塗潰し");
  EXPECT_EQ(UndoStep(), "四角");
  EXPECT_EQ(UndoStep(), "描画");
  EXPECT_TRUE(SamePicture(PreviewPicture(), BlankPictureOf(16)));
}

TEST_F(SelectionTest, TheCellUnderTheMovingPointerIsOutlinedAndItsPositionShown) {
  Start();
  rig().Click(CellPoint(1, 1).x, CellPoint(1, 1).y);
  EXPECT_TRUE(ShownOutlines().empty()) << "a click leaves the screen as it always did";
  rig().Move(CellPoint(6, 9).x, CellPoint(6, 9).y);
  EXPECT_TRUE(Shown(GridBox(6, 9, 6, 9, kHoverColour, false)));
  EXPECT_EQ(Text(3, 54, 8), "縦 =  7 ");
  EXPECT_EQ(Text(3, 64, 8), "横 =  10");
  rig().Move(600, 300);
  EXPECT_TRUE(ShownOutlines().empty());
  EXPECT_EQ(Text(3, 54, 8), "縦 =  2 ") << "back to the cell of the last click";
  EXPECT_EQ(Text(3, 64, 8), "横 =  2 ");
  // In the tiled view every copy outlines the pixel.
  Key('T');
  rig().Move(CopyPoint(0, 2, 5, 7).x, CopyPoint(0, 2, 5, 7).y);
  EXPECT_EQ(ShownOutlines().size(), 9u);
  EXPECT_EQ(Text(3, 54, 8), "縦 =  6 ");
  EXPECT_EQ(Text(3, 64, 8), "横 =  8 ");
  // The keyboard takes over, its cursor on the centre copy alone.
  KeyScan(kScanRight);
  ASSERT_EQ(ShownOutlines().size(), 1u);
  EXPECT_EQ(ShownOutlines()[0].left, kTilesLeft + 16 * 8 + 2 * 8);
}

// Found by the random-input run (seed 233): the file selector sets the pointer, and the main
// screen it went back to outlined nothing under it, while the help page after it did.
TEST_F(SelectionTest, TheCellUnderThePointerShowsWhereTheFileSelectorLeftIt) {
  Start();
  rig().Move(600, 300);
  Key('O', kCtrlKey);
  KeyScan(kScanEsc);
  const PointerDriver& pointer = TheMachine().pointer;
  ASSERT_TRUE(pointer.x > kCanvasLeft && pointer.x < kCanvasRight && pointer.y > kCanvasTop &&
              pointer.y < kCanvasBottom)
      << "the selector left the pointer at " << pointer.x << "," << pointer.y;
  const int k = Editor().CellSize;
  const int row = (pointer.y - kCanvasTop) / k, col = (pointer.x - kCanvasLeft) / k;
  EXPECT_TRUE(Shown(GridBox(row, col, row, col, kHoverColour, false)));
  const std::string position = Text(3, 54, 20);
  KeyScan(kScanF1);
  KeyScan(kScanEsc);
  EXPECT_EQ(Text(3, 54, 20), position) << "the help page changes nothing under it";
}

TEST_F(SelectionTest, TheStampPastesAPictureFileChosenInTheFileSelector) {
  Start();
  Begin(Block());
  Key('S', kCtrlKey);
  rig().Type("blk\r");
  ASSERT_TRUE(std::filesystem::exists(folder() / "blk16.GRA"));
  // The size change to 32 x 32 keeps the picture at the top-left.
  rig().Click(testing::BoxPoint(CommandId::Resize).x, testing::BoxPoint(CommandId::Resize).y);
  rig().Click(536, (kPanelTop + kPanelMiddle) / 2);
  ASSERT_EQ(Editor().PictureSize, 32);
  Picture before = BlankPictureOf(32);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) before[2 + r][3 + c] = 1 + 3 * r + c;
  }
  ASSERT_TRUE(SamePicture(PreviewPicture(), before));
  rig().Move(CellPoint(10, 12).x, CellPoint(10, 12).y);
  Key('V', kCtrlKey | kShiftKey);
  EXPECT_EQ(TheMachine().shown_page, 0) << "the file selector";
  KeyScan(kScanReturn);  // the first file, the only one
  EXPECT_EQ(TheMachine().shown_page, 1);
  Picture after = before;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) after[12 + r][15 + c] = 1 + 3 * r + c;
  }
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  EXPECT_EQ(CurrentTool(), DrawingTool::Select);
  EXPECT_TRUE(Shown(GridBox(10, 12, 25, 27, kSelectionColour, true)));
  EXPECT_EQ(Text(18, 54, 8), "読み込み") << "the menu labels are back";
  ExpectOneStep(before, after, "スタンプ");
  // Cancelled, the file selector leaves everything as it was.
  Key('V', kCtrlKey | kShiftKey);
  KeyScan(kScanEsc);
  EXPECT_EQ(TheMachine().shown_page, 1);
  EXPECT_TRUE(SamePicture(PreviewPicture(), after));
}

// Found by the random-input run (seed 1): a cursor moved at 64 x 64 outlived a size change to
// 32 x 32, and Backspace drew the markers far outside the canvas.
TEST_F(SelectionTest, AKeyboardCursorOutsideASmallerPictureIsForgotten) {
  Start({"--size", "64"});
  for (int i = 0; i < 50; ++i) KeyScan(kScanRight);
  ASSERT_EQ(KeyCursor(), (PicturePoint{0, 50}));
  rig().Click(testing::BoxPoint(CommandId::Resize).x, testing::BoxPoint(CommandId::Resize).y);
  rig().Click(536, (kPanelTop + kPanelMiddle) / 2);
  ASSERT_EQ(Editor().PictureSize, 32);
  const testing::ScreenOutsidePicture outside;
  KeyScan(kScanBackSpace);
  EXPECT_TRUE(outside.Unchanged());
  EXPECT_EQ(KeyCursor(), (PicturePoint{0, 0}));
}

// Found by the random-input run (seed 1): a rectangle begun by Space outlived an undo under it
// and the next arrow painted the picture it began on back over the undone one.
TEST_F(SelectionTest, AShapeBegunBySpaceGivesWayToAPictureChangedUnderIt) {
  Start();
  rig().Click(CellPoint(5, 5).x, CellPoint(5, 5).y);  // a stroke to undo
  Key('R');
  KeyScan(kScanSpace);
  KeyScan(kScanRight);
  Key('Z', kCtrlKey);  // the stroke undone; the half-made rectangle goes with the picture
  const Picture undone = PreviewPicture();
  EXPECT_EQ(undone, BlankPictureOf(16));
  KeyScan(kScanRight);
  EXPECT_TRUE(SamePicture(PreviewPicture(), undone));
}

// Found by the random-input run (seeds 11 and 1001): a save while a rectangle begun by Space was
// showing wrote it into the file, and the Esc after it took it off a picture counted as saved.
TEST_F(SelectionTest, AShapeBegunBySpaceIsDroppedBeforeAnyOtherCommand) {
  Start();
  rig().Click(CellPoint(5, 5).x, CellPoint(5, 5).y);
  const Picture painted = PreviewPicture();
  const auto begin_rectangle = [this] {
    Key('R');
    KeyScan(kScanSpace);
    for (int i = 0; i < 3; ++i) KeyScan(kScanRight);
    KeyScan(kScanDown);
  };
  begin_rectangle();
  ASSERT_FALSE(SamePicture(PreviewPicture(), painted)) << "the half-made rectangle shows";
  Key('S', kCtrlKey);
  rig().Type("cat");
  rig().Key(KeyWordForScan(kScanReturn));
  ASSERT_EQ(Editor().ChangeCount, 0);
  EXPECT_TRUE(SamePicture(PreviewPicture(), painted));
  std::ifstream in(folder() / "cat16.GRA", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const DecodedPicture saved = DecodeGra(bytes, {});
  ASSERT_EQ(saved.refusal, "");
  std::vector<std::uint8_t> expected;
  for (const auto& row : painted) expected.insert(expected.end(), row.begin(), row.end());
  EXPECT_EQ(saved.picture.pixels, expected) << "the file holds no half-made rectangle";
  KeyScan(kScanEsc);
  EXPECT_TRUE(SamePicture(PreviewPicture(), painted));
  EXPECT_EQ(Editor().ChangeCount, 0);

  // A transform turns the picture alone, not the rectangle with it.
  begin_rectangle();
  rig().Click(testing::BoxPoint(CommandId::Rotate).x, testing::BoxPoint(CommandId::Rotate).y);
  const Picture turned = PreviewPicture();
  const auto painted_pixels = [](const Picture& picture) {
    int count = 0;
    for (const auto& row : picture)
      count += static_cast<int>(std::ranges::count_if(row, [](int c) { return c != 0; }));
    return count;
  };
  EXPECT_EQ(painted_pixels(turned), painted_pixels(painted));
}

}  // namespace
}  // namespace bittiler
