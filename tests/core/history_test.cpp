/*
 * Exercises undo and redo of the whole editor, with strokes and commands made by simulated clicks
 * and the history functions called directly from the test. After each move through the history the
 * tests compare the preview, the enlarged canvas, the names and ChangeCount with what that step
 * held. ChangeCount is the link to saving: it is zero exactly when the current step is the one
 * that counts as saved, and the quit command and the picture watchers are checked against the same
 * state.
 */
#include "core/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "platform/keyboard.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler {
namespace {

using testing::Picture;

// The history driven from the test while the editor waits, as the undo keys drive it.
class HistoryTest : public testing::EditorTest {
 protected:
  // Aims at the middle of the cell and reads the cell size on each call, so it still hits after a
  // size change. At size 16 a cell is 24 pixels wide and the click lands 12 pixels in.
  void PaintCell(int row, int col, MouseButton button = MouseButton::Left) {
    const int k = Editor().CellSize;
    rig().Click(kCanvasLeft + col * k + k / 2, kCanvasTop + row * k + k / 2, button);
  }
  void Choose(testing::ScreenPoint item) { rig().Click(item.x, item.y); }
  void Save(const std::string& name) {
    Choose(testing::BoxPoint(CommandId::Save));
    rig().Type(name);
    rig().Key(KeyWordForScan(kScanReturn));
  }
  // A picture drawn straight into the screen, then taken as the saved start.
  void BeginWith(const Picture& picture) {
    // Drawing straight to the screen records no step, so the history has to be reset afterwards to
    // take this picture as its start.
    testing::DrawPicture(picture);
    ResetHistory();
  }
  // Counts preview pixels of any colour but 0, so a cell painted in colour 0 looks the same as an
  // unpainted one.
  int Painted() const {
    int count = 0;
    for (const auto& row : testing::PreviewPicture()) {
      for (int colour : row) count += colour != 0;
    }
    return count;
  }
  ::testing::AssertionResult Shows(const Picture& picture) const {
    // A mismatch in the preview returns at once with its own message; the canvas is compared only
    // when the preview is right.
    if (auto same = testing::SamePicture(testing::PreviewPicture(), picture); !same) return same;
    return testing::CanvasAgreesWithPreview();
  }
};

TEST_F(HistoryTest, EachClickIsAStepAndANewStrokeDropsTheRedo) {
  Start();
  PaintCell(1, 1);
  PaintCell(2, 2);
  PaintCell(3, 3);
  ASSERT_EQ(Painted(), 3);
  // The result carries the label of the step undone, and tests as false when there is nothing left
  // to undo.
  EXPECT_EQ(UndoStep(), "描画");
  EXPECT_EQ(UndoStep(), "描画");
  EXPECT_EQ(Painted(), 1);
  EXPECT_EQ(testing::PreviewPicture()[1][1], kStartPenColour);
  EXPECT_TRUE(RedoStep());
  EXPECT_EQ(Painted(), 2);
  EXPECT_EQ(MeasureHistory().redoable, 1u);
  PaintCell(9, 9);
  EXPECT_EQ(MeasureHistory().redoable, 0u);
  EXPECT_FALSE(RedoStep());
  EXPECT_EQ(Painted(), 3);
  // This stroke was undone and never redone, so the new stroke at (9, 9) discarded it for good.
  EXPECT_EQ(testing::PreviewPicture()[3][3], 0);
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
}

TEST_F(HistoryTest, AMirroredDragIsOneStepAndTheFirstUndoEndsAtTheStart) {
  Start();
  Choose(testing::BoxPoint(CommandId::Mirror));
  rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);  // left-right mirror
  rig().Move(20, 20);
  rig().Press();
  // x takes the eight values 20, 44, ... 188, one in each of columns 0 to 7; the mirror adds
  // columns 15 down to 8.
  for (int x = 20; x <= 200; x += 24) rig().Move(x, 20);
  rig().Release();
  ASSERT_EQ(Painted(), 16);  // eight cells and their mirror images
  EXPECT_EQ(MeasureHistory().undoable, 1u);
  EXPECT_TRUE(UndoStep());
  EXPECT_TRUE(Shows(testing::BlankPictureOf(16)));
  EXPECT_EQ(Editor().ChangeCount, 0);
  EXPECT_FALSE(UndoStep());
  EXPECT_EQ(Editor().DrawMode, DrawingMode::LeftRight) << "the pen is not part of the picture";
}

TEST_F(HistoryTest, TransformsAndTheSizeChangeComeBackPixelForPixel) {
  Start({"--size", "64"});
  const Picture old = testing::ScrambledPicture(64, 3);
  BeginWith(old);
  Choose(testing::BoxPoint(CommandId::Rotate));  // rotate
  Choose(testing::BoxPoint(CommandId::Shrink));  // shrink
  // Steps come back in reverse order, so the later shrink is undone before the rotation.
  EXPECT_EQ(UndoStep(), "縮小");
  EXPECT_EQ(UndoStep(), "回転");
  EXPECT_TRUE(Shows(old));
  EXPECT_EQ(Editor().ChangeCount, 0);

  Choose(testing::BoxPoint(CommandId::Resize));  // size change, to 16
  rig().Click(510, 230);
  ASSERT_EQ(Editor().PictureSize, 16);
  EXPECT_EQ(UndoStep(), "規格変更");
  EXPECT_EQ(Editor().PictureSize, 64);
  // The cell size follows the picture size, 384 / 64 = 6 here and 384 / 16 = 24 after the redo, so
  // undo has to restore both.
  EXPECT_EQ(Editor().CellSize, 6);
  EXPECT_TRUE(Shows(old));
  EXPECT_EQ(Text(3, 54, 8), "縦 =  1 ");
  EXPECT_TRUE(RedoStep());
  EXPECT_EQ(Editor().PictureSize, 16);
  EXPECT_EQ(Editor().CellSize, 24);
  // Going from 64 to 16 keeps the top left 16 x 16 pixels unscaled.
  Picture corner = testing::BlankPictureOf(16);
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) corner[row][col] = old[row][col];
  }
  EXPECT_TRUE(Shows(corner));
  EXPECT_NE(Editor().ChangeCount, 0);
}

TEST_F(HistoryTest, UndoingBackToTheSavedStepCountsAsSaved) {
  Start();
  PaintCell(1, 1);
  Save("cat");
  ASSERT_EQ(Editor().ChangeCount, 0);
  // The steps are now the blank start, the saved stroke and this one. Only the middle one may give
  // a ChangeCount of zero, whether it is reached by undo or by redo.
  PaintCell(2, 2);
  ASSERT_NE(Editor().ChangeCount, 0);
  EXPECT_TRUE(UndoStep());
  EXPECT_EQ(Editor().ChangeCount, 0);
  EXPECT_TRUE(PictureSaved());
  EXPECT_TRUE(UndoStep());  // before the save
  EXPECT_NE(Editor().ChangeCount, 0);
  EXPECT_TRUE(RedoStep());
  EXPECT_EQ(Editor().ChangeCount, 0);
  EXPECT_TRUE(RedoStep());
  EXPECT_NE(Editor().ChangeCount, 0);
  EXPECT_EQ(Text(2, 54, 9), "cat16.GRA") << "undo leaves the name a save gave";

  // The saved step dropped with the redo steps: nothing is saved any more.
  EXPECT_TRUE(UndoStep());
  EXPECT_TRUE(UndoStep());
  // Two undos lead back to the blank start, so this stroke discards the saved step along with the
  // other redo step. The start was never the step saved as cat and must not count as saved now.
  PaintCell(5, 5);
  while (UndoStep()) EXPECT_NE(Editor().ChangeCount, 0);
}

TEST_F(HistoryTest, TheQuitCommandWarnsExactlyWhenAwayFromTheSavedStep) {
  Start();
  PaintCell(1, 1);
  Save("cat");
  PaintCell(2, 2);
  UndoStep();
  // Clears what the earlier clicks and the save logged, so that the tones read below come from the
  // quit command alone.
  rig().host().ClearLogs();
  Choose(testing::BoxPoint(CommandId::Quit));
  EXPECT_TRUE(rig().Ended()) << "no question asked";
  const auto& tones = rig().host().Tones();
  EXPECT_TRUE(tones.empty() || tones[0].hz != 800) << "no warning tones";
}

TEST_F(HistoryTest, RedoingAwayFromTheSavedStepWarnsAgain) {
  Start();
  PaintCell(1, 1);
  Save("cat");
  PaintCell(2, 2);
  UndoStep();
  RedoStep();
  Choose(testing::BoxPoint(CommandId::Quit));
  EXPECT_EQ(Text(14, 51, 26), "この絵は未保存ですよ (^^;)");
  rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);
  EXPECT_FALSE(rig().Ended());
}

TEST_F(HistoryTest, NewAndLoadAreStepsThatBringTheirNamesBack) {
  Start();
  PaintCell(4, 4);
  Save("cat");
  PaintCell(5, 5);
  Choose(testing::BoxPoint(CommandId::New));  // start over, after the warning
  rig().Click(testing::kUpperAnswer.x, testing::kUpperAnswer.y);
  ASSERT_EQ(Painted(), 0);
  ASSERT_EQ(Editor().ChangeCount, 0);
  EXPECT_EQ(UndoStep(), "やり直し");
  EXPECT_EQ(Painted(), 2);
  EXPECT_EQ(Editor().CurrentName, "cat");
  EXPECT_EQ(Text(2, 54, 9), "cat16.GRA");
  // The undone step still holds the stroke at (5, 5), which was made after the save.
  EXPECT_NE(Editor().ChangeCount, 0);
  EXPECT_TRUE(RedoStep());
  EXPECT_EQ(Editor().CurrentName, "");
  EXPECT_EQ(Text(2, 54, 9), std::string(9, ' '));
  EXPECT_EQ(Editor().ChangeCount, 0);

  Choose(testing::BoxPoint(CommandId::Load));  // load cat16.GRA, the only file
  rig().Key(KeyWordForScan(kScanReturn));
  // The file was saved before the stroke at (5, 5), so it holds only the cell (4, 4).
  ASSERT_EQ(Painted(), 1);
  EXPECT_EQ(Editor().ChangeCount, 0) << "the picture as loaded counts as saved";
  const std::string loaded = Editor().LoadedPath;
  EXPECT_EQ(UndoStep(), "読み込み");
  EXPECT_EQ(Painted(), 0);
  EXPECT_EQ(Editor().LoadedPath, "");
  // The blank picture counted as saved until the load; the loaded picture has since taken over
  // that mark, so going back to the blank one now counts as a change.
  EXPECT_NE(Editor().ChangeCount, 0);
  EXPECT_TRUE(RedoStep());
  EXPECT_EQ(Editor().LoadedPath, loaded);
  EXPECT_EQ(Editor().ChangeCount, 0);
}

TEST_F(HistoryTest, AThousandStepsAreKeptAndTheOldestForgotten) {
  Start();
  const int strokes = static_cast<int>(kUndoSteps) + 50;
  // The row is i % 16, so odd rows are painted and even rows erased, and a cell gets the same
  // button each time round. At most 128 strokes therefore alter a pixel; under a larger limit, the
  // figures below hold only if strokes that alter nothing are steps too.
  for (int i = 0; i < strokes; ++i)
    PaintCell(i % 16, i / 16 % 16, i % 2 ? MouseButton::Left : MouseButton::Right);
  const HistoryFigures figures = MeasureHistory();
  // The current picture is held besides the undoable ones, hence the extra one. The start and the
  // strokes make kUndoSteps + 51 pictures, so the oldest 50 are gone, the saved start among them.
  EXPECT_EQ(figures.steps, kUndoSteps + 1);
  EXPECT_EQ(figures.undoable, kUndoSteps);
  int undone = 0;
  while (UndoStep()) ++undone;
  EXPECT_EQ(undone, static_cast<int>(kUndoSteps));
  EXPECT_NE(Editor().ChangeCount, 0) << "the saved start was forgotten";
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
}

TEST_F(HistoryTest, WatchersHearEveryChangeAndTheSavedState) {
  Start();
  std::vector<bool> heard;
  WatchPicture([&heard](bool saved) { heard.push_back(saved); });
  PaintCell(1, 1);
  UndoStep();
  RedoStep();
  Save("cat");
  UndoStep();
  RedoStep();
  Choose(testing::BoxPoint(CommandId::Mirror));  // the mirror menu changes no picture
  rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);
  // In order: the stroke leaves the saved start, undo returns to it, redo leaves it, the save
  // marks the current step, undo leaves that step and redo returns to it.
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false, true, false, true}));
}

}  // namespace
}  // namespace bittiler
