// The choice panel as the flip menu shows it: which press answers, and which does not.
#include <gtest/gtest.h>

#include <functional>

#include "core/editor_state.h"
#include "platform/mouse.h"
#include "platform/timing.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"
#include "transforms/transform_cases.h"

namespace bittiler {
namespace {

using testing::Picture;
using testing::Transform;

// Opens choice panels by simulated mouse and checks which presses answer them, reading the labels,
// line colours, picture and change count back from the editor. The fixture starts the editor with
// a known picture and keeps that picture and the change count as the baseline. A test then opens
// the panel, presses somewhere and compares the preview with the old picture, transformed or
// untouched.
class FlipPanelTest : public testing::EditorTest {
 protected:
  void SetUp() override {
    Start();
    old_ = testing::ScrambledPicture(16, 3);
    testing::DrawPicture(old_);
    // Taken after the picture is drawn, so that the drawing itself does not count as a change made
    // by the panel.
    changes_ = Editor().ChangeCount;
  }
  void OpenPanel() { testing::Click(rig(), testing::BoxPoint(CommandId::Flip)); }
  // Both labels must be present; each is four double-width characters, which fill the eight
  // columns read.
  bool PanelOpen() const { return Text(15, 64, 8) == "上下対称" && Text(16, 64, 8) == "左右対称"; }
  int ChangesMade() const { return Editor().ChangeCount - changes_; }
  ::testing::AssertionResult Shows(Transform t) const {
    return testing::SamePicture(testing::PreviewPicture(), testing::Transformed(t, old_));
  }

  Picture old_;
  int changes_ = 0;
};

TEST_F(FlipPanelTest, ShowsItsChoicesAndRemovesThemAfterTheAnswer) {
  OpenPanel();
  ASSERT_TRUE(PanelOpen());
  EXPECT_EQ(Attribute(15, 64), 6);
  // Samples the frame at two opposite corners and on the line between the boxes; the same three
  // points must be 0 once the panel is gone.
  EXPECT_EQ(Pixel(500, 223), 4);
  EXPECT_EQ(Pixel(571, 257), 4);
  EXPECT_EQ(Pixel(535, 240), 4);
  EXPECT_TRUE(Mouse::PointerVisible());

  testing::Click(rig(), testing::kUpperAnswer);

  EXPECT_EQ(Text(15, 64, 8), "        ");
  EXPECT_EQ(Text(16, 64, 8), "        ");
  EXPECT_EQ(Pixel(500, 223), 0);
  EXPECT_EQ(Pixel(571, 257), 0);
  EXPECT_EQ(Pixel(535, 240), 0);
  // The pointer may go anywhere again.
  rig().Move(100, 100);
  // (100, 100) lies well outside the panel, so a pointer still confined to it could not get there.
  EXPECT_EQ(TheMachine().pointer.x, 100);
  EXPECT_EQ(TheMachine().pointer.y, 100);
}

struct AnswerCase {
  int y;
  Transform expected;
};

TEST_F(FlipPanelTest, TheSharedLineBelongsToTheUpperBox) {
  // The rows sit on the edges: 223 and 257 are the frame's top and bottom, 240 is the shared line
  // and 241 the first row below it.
  const AnswerCase cases[] = {{223, Transform::FlipVertical},
                              {240, Transform::FlipVertical},
                              {241, Transform::FlipHorizontal},
                              {257, Transform::FlipHorizontal}};
  for (const AnswerCase& c : cases) {
    // The previous answer left the picture flipped, and Shows compares against old_, so each round
    // has to start from old_ again.
    testing::DrawPicture(old_);
    OpenPanel();
    rig().Click(530, c.y);
    EXPECT_TRUE(Shows(c.expected)) << "y " << c.y;
  }
}

TEST_F(FlipPanelTest, TheRightButtonAloneIsIgnored) {
  OpenPanel();
  // This point is inside the upper box, where the left button would answer, so only the choice of
  // button can explain the panel staying open.
  rig().Click(530, 230, MouseButton::Right);
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(ChangesMade(), 0);
  // The left click shows that the panel was still waiting, and the count of 1 that the right press
  // added nothing.
  testing::Click(rig(), testing::kLowerAnswer);
  EXPECT_TRUE(Shows(Transform::FlipHorizontal));
  EXPECT_EQ(ChangesMade(), 1);
}

TEST_F(FlipPanelTest, AQuickClickOnTheMenuIsNotTakenAsTheAnswer) {
  OpenPanel();  // released after 50 ms, well inside the pause
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(ChangesMade(), 0);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), old_));
}

// A slow click on the menu box: the press that opened the panel, still held when the pause
// ends, answers nothing however long it is held; the next press does. So for the mirror pens.
TEST_F(FlipPanelTest, TheOpeningPressNeverAnswersHoweverLongItIsHeld) {
  const struct {
    testing::ScreenPoint item;
    const char* lower_label;
    // Each panel leaves its result in a different place, the flip in the picture and the mirror in
    // the drawing mode, so each case brings its own check.
    std::function<bool()> answered;
  } cases[] = {
      {testing::BoxPoint(CommandId::Flip), "左右対称",
       [this] { return Shows(Transform::FlipHorizontal); }},
      {testing::BoxPoint(CommandId::Mirror), "左右描画",
       [] { return Editor().DrawMode == DrawingMode::LeftRight; }},
  };
  for (const auto& c : cases) {
    // Counted anew for each case, because the first case's flip has already raised the count since
    // SetUp.
    const int changes = Editor().ChangeCount;
    rig().Move(c.item.x, c.item.y);
    rig().Press();
    // Holds the button beyond the end of the pause, so the pause alone cannot be what keeps the
    // press from answering.
    rig().Wait(kChoicePanelPause + 150'000);
    EXPECT_EQ(Text(16, 64, 8), c.lower_label);
    rig().Release();
    // Letting go must not answer either; the label is still there after the release.
    EXPECT_EQ(Text(16, 64, 8), c.lower_label);
    EXPECT_EQ(Editor().ChangeCount, changes);
    // True in both rounds only because the mirror case comes last: its answer leaves the drawing
    // mode at LeftRight.
    EXPECT_EQ(Editor().DrawMode, DrawingMode::Plain);
    testing::Click(rig(), testing::kLowerAnswer);
    EXPECT_EQ(Text(16, 64, 8), "        ");
    EXPECT_TRUE(c.answered());
  }
}

}  // namespace
}  // namespace bittiler
