/*
 * Changes the picture size through the menu panel and checks what is carried over, what is reset
 * and what stays. Tests start at a given size, draw a picture, open the panel and click a
 * compartment or the cancel row. The result is compared with a reference that copies the top-left
 * corner unscaled. Picking the current size is a full change too, while cancel must leave the
 * editor, its image buffers and the screen untouched.
 */
#include "transforms/resize_command.h"

#include <gtest/gtest.h>

#include <string>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "platform/image_block.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler {
namespace {

using testing::Picture;

// Inside the panel's upper row, which takes the sizes; from y 240 down a click cancels.
constexpr int kSizeRowY = 230;

// A point well inside the size's compartment. Whatever isn't 16 or 32 is taken as 64.
int SizeX(int size) {
  return size == 16 ? 510 : size == 32 ? 536 : 560;
}

class ResizeCommandTest : public testing::EditorTest {
 protected:
  void StartWith(int size) { Start({"--size", std::to_string(size)}); }
  void OpenPanel() {
    const testing::ScreenPoint item = testing::BoxPoint(CommandId::Resize);
    rig().Click(item.x, item.y);
  }
  void ChangeTo(int size) {
    OpenPanel();
    rig().Click(SizeX(size), kSizeRowY);
  }
  // Gives the editor a little history that a size change must reset.
  void Dirty() {
    // The name and path are set directly; the pen, mirrored mode and cursor are changed by real
    // clicks. The last click paints, so tests call this before drawing the picture they compare.
    Editor().CurrentName = "cat";
    Editor().LoadedPath = "A:\\CAT16.GRA";
    rig().Click(620, 5 * 20 + 90);  // pen colour 5
    const testing::ScreenPoint mirror = testing::BoxPoint(CommandId::Mirror);
    rig().Click(mirror.x, mirror.y);
    rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);
    rig().Click(100, 100);  // a stroke: moves the cursor and markers away from 0, 0
    // Without this check a missed mirror click would let the later reset test pass for nothing.
    ASSERT_EQ(Editor().DrawMode, DrawingMode::LeftRight);
  }
};

// The old picture's top-left corner, as much as the new size holds; the rest blank.
Picture CarriedOver(const Picture& old, int size) {
  Picture result = testing::BlankPictureOf(size);
  // The smaller size limits the copy: 64 to 16 keeps 16 rows and columns, and 16 to 64 also keeps
  // 16, with 48 blank after them.
  const int kept = std::min(static_cast<int>(old.size()), size);
  for (int y = 0; y < kept; ++y) {
    for (int x = 0; x < kept; ++x) result[y][x] = old[y][x];
  }
  return result;
}

struct Change {
  int from;
  int to;
};

// Lets GoogleTest print a failing parameter as "16 to 64".
void PrintTo(const Change& change, std::ostream* out) {
  *out << change.from << " to " << change.to;
}

class ResizeCommands : public ResizeCommandTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ResizeCommands, CarryThePictureOverAndResetTheEditor) {
  const Change c = GetParam();
  StartWith(c.from);
  Dirty();
  const Picture old = testing::ScrambledPicture(c.from, 11);
  testing::DrawPicture(old);
  // Read after drawing, so that only the size change is counted below.
  const int changes = Editor().ChangeCount;
  // The recolour command's remembered colours aren't part of the reset; values of their own make
  // it visible that they survive.
  Editor().ReplaceFrom = 4;
  Editor().ReplaceTo = 9;

  ChangeTo(c.to);

  const EditorState& e = Editor();
  EXPECT_EQ(e.PictureSize, c.to);
  EXPECT_EQ(e.CellSize, CellSizeFor(c.to));
  EXPECT_EQ(e.RowCount, c.to);
  EXPECT_EQ(e.ColumnCount, c.to);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), CarriedOver(old, c.to)));
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  testing::ExpectFreshPictureFields();
  EXPECT_EQ(Text(2, 54, 20), std::string(20, ' '));
  EXPECT_EQ(e.ReplaceFrom, 4);
  EXPECT_EQ(e.ReplaceTo, 9);
  // The count goes on from its old value; a change of size doesn't set it back to 0.
  EXPECT_EQ(e.ChangeCount, changes + 1);
  // The blank images must be made anew for the new size. A blank cell is one pixel less than the
  // cell pitch, which leaves the grid line alone: 12 - 1 = 11 at size 32.
  EXPECT_EQ(BlockWidth(Buffers().BlankPicture), c.to);
  EXPECT_EQ(BlockWidth(Buffers().BlankCell), CellSizeFor(c.to) - 1);
  EXPECT_EQ(Text(15, 54, 21), std::string(21, ' '));
  EXPECT_EQ(Text(16, 54, 21), std::string(21, ' '));
}

INSTANTIATE_TEST_SUITE_P(Resize, ResizeCommands,
                         ::testing::Values(Change{16, 64}, Change{64, 16}, Change{32, 16},
                                           Change{16, 16}, Change{32, 32}),
                         [](const auto& test_info) {
                           // Gives test names such as 16to64, since GoogleTest doesn't accept
                           // spaces in them.
                           return std::to_string(test_info.param.from) + "to" +
                                  std::to_string(test_info.param.to);
                         });

TEST_F(ResizeCommandTest, DownAndBackUpKeepsOnlyTheTopLeftQuarter) {
  StartWith(32);
  const Picture old = testing::ScrambledPicture(32, 13);
  testing::DrawPicture(old);
  ChangeTo(16);
  ChangeTo(32);
  // Going down to 16 drops rows and columns 16 to 31 for good; going back up fills them with
  // blank.
  EXPECT_TRUE(
      testing::SamePicture(testing::PreviewPicture(), CarriedOver(CarriedOver(old, 16), 32)));
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  EXPECT_EQ(Editor().ChangeCount, 2);
}

TEST_F(ResizeCommandTest, ThePanelShowsThreeCompartmentsAndCancel) {
  StartWith(16);
  OpenPanel();
  EXPECT_EQ(Text(15, 54, 6), "サイズ");
  EXPECT_EQ(Text(16, 54, 8), "選んでね");
  EXPECT_EQ(Text(15, 64, 8), "16 32 64");
  EXPECT_EQ(Text(16, 64, 8), "やめます");
  // The dividers at x 524 and 548 run through the size row only: at y 250, in the cancel row, the
  // pixel is blank.
  EXPECT_EQ(Pixel(524, 230), 4);
  EXPECT_EQ(Pixel(548, 230), 4);
  EXPECT_EQ(Pixel(524, 250), 0);
}

TEST_F(ResizeCommandTest, ThePressPicksTheCompartment) {
  // The points sit on the edges. A divider belongs to the compartment on its right, so 523 gives
  // 16 and 524 gives 32; y 239 is the last line that still picks a size.
  const struct {
    int x, y;
    int size;
  } cases[] = {{500, 230, 16}, {523, 230, 16}, {524, 230, 32}, {547, 230, 32},
               {548, 230, 64}, {571, 230, 64}, {530, 239, 32}};
  StartWith(16);
  for (const auto& c : cases) {
    OpenPanel();
    rig().Click(c.x, c.y);
    EXPECT_EQ(Editor().PictureSize, c.size) << c.x << "," << c.y;
  }
}

TEST_F(ResizeCommandTest, CancelLeavesEverythingAsItWas) {
  StartWith(32);
  Dirty();
  testing::DrawPicture(testing::ScrambledPicture(32, 17));
  // Full copies, taken after Dirty has moved the state away from its starting values, so a stray
  // reset would be noticed.
  const EditorState before = Editor();
  const ImageBuffers buffers = Buffers();
  const Machine screen = TheMachine();

  // The first line of the cancel row and one near its foot. x 530 lies below the 32 compartment,
  // so y alone decides that this is a cancel.
  for (int y : {240, 257}) {
    OpenPanel();
    rig().Click(530, y);
  }

  const EditorState& e = Editor();
  EXPECT_EQ(e.PictureSize, before.PictureSize);
  EXPECT_EQ(e.PenColour, before.PenColour);
  EXPECT_EQ(e.DrawMode, before.DrawMode);
  EXPECT_EQ(e.CurrentName, before.CurrentName);
  EXPECT_EQ(e.ChangeCount, before.ChangeCount);
  EXPECT_EQ(Buffers().PictureImage, buffers.PictureImage);
  EXPECT_EQ(Buffers().BlankPicture, buffers.BlankPicture);
  EXPECT_EQ(Buffers().BlankCell, buffers.BlankCell);
  EXPECT_TRUE(TheMachine().pages[1] == screen.pages[1]) << "the screen changed";
  EXPECT_TRUE(TheMachine().text.characters == screen.text.characters) << "the text changed";
}

// Fixed here: the rebuilt screen draws the markers at the top-left cell, so they are known to
// be there; otherwise the next click erased them at their old place and left two behind.
TEST_F(ResizeCommandTest, OnlyOnePairOfMarkersAfterTheChange) {
  StartWith(16);
  rig().Click(22 + 24 * 9, 22 + 24 * 9);
  ChangeTo(32);
  rig().Click(16 + 12 * 5, 16 + 12 * 5);  // cell row 5, column 5
  int column_markers = 0;
  // Counts marker pixels along the whole strip above the canvas; a marker left behind would make
  // it 8 instead of 4. The strip to the right, at x 401, is counted the same way.
  for (int x = 0; x < 400; ++x) column_markers += Pixel(x, 5) == 3 ? 1 : 0;
  int row_markers = 0;
  for (int y = 0; y < 400; ++y) row_markers += Pixel(401, y) == 3 ? 1 : 0;
  EXPECT_EQ(column_markers, 4);  // one marker is 4 pixels wide
  EXPECT_EQ(row_markers, 4);
  // x 74, next to the clicked centre at 76, so the one marker stands at column 5 and not at the
  // old place.
  EXPECT_EQ(Pixel(6 + 8 + 5 * 12, 5), 3);
}

}  // namespace
}  // namespace bittiler
