#include <gtest/gtest.h>

#include "core/editor_state.h"
#include "platform/machine.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"

namespace bittiler {
namespace {

using testing::BoxPoint;
using MainLoopTest = testing::EditorTest;

// Both buttons held down from a panel answer are not a new press: the picture stays.
TEST_F(MainLoopTest, APanelAnsweredWithBothButtonsDoesNotEndTheProgram) {
  Start();
  rig().Click(30, 30);
  rig().Click(BoxPoint(CommandId::Flip).x, BoxPoint(CommandId::Flip).y);  // flip: the panel opens
  rig().Wait(300'000);
  rig().Move(testing::kUpperAnswer.x, testing::kUpperAnswer.y);
  rig().Press(MouseButton::Left);
  rig().Press(MouseButton::Right);
  rig().Wait(500'000);
  EXPECT_FALSE(rig().Ended());
  EXPECT_EQ(Pixel(469, 131 + 15), 7);  // flipped top to bottom once
  rig().Release(MouseButton::Left);
  rig().Release(MouseButton::Right);
  // A fresh press of both is the exit command: the picture is unsaved, so it asks.
  rig().ClickBoth(500, 120);
  EXPECT_FALSE(rig().Ended());
  EXPECT_EQ(Text(14, 51, 26), "この絵は未保存ですよ (^^;)");
}

// The press that answered a panel belongs to the command: dragged on to the canvas it paints
// nothing, and the next press works as usual.
TEST_F(MainLoopTest, APanelAnswerHeldOnActsOnNothingBelow) {
  Start();
  rig().Click(BoxPoint(CommandId::Flip).x, BoxPoint(CommandId::Flip).y);
  rig().Wait(300'000);
  rig().Move(testing::kLowerAnswer.x, testing::kLowerAnswer.y);
  rig().Press();
  ASSERT_EQ(Editor().ChangeCount, 1);  // flipped
  rig().Move(100, 100);
  rig().Wait(1'000'000);
  EXPECT_EQ(Editor().ChangeCount, 1);
  EXPECT_EQ(Pixel(469 + 3, 131 + 3), 0);
  rig().Release();
  rig().Click(100, 100, MouseButton::Right);
  EXPECT_EQ(Editor().ChangeCount, 2);
}

}  // namespace
}  // namespace bittiler
