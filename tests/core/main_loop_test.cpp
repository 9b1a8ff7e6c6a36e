#include <gtest/gtest.h>

#include "core/editor_state.h"
#include "platform/machine.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"

namespace bittiler {
namespace {

using testing::RightItem;
using MainLoopTest = testing::EditorTest;

// Both buttons held down from a panel answer are not a new press: the picture stays.
TEST_F(MainLoopTest, APanelAnsweredWithBothButtonsDoesNotEndTheProgram) {
  Start();
  rig().Click(30, 30);
  rig().Click(RightItem(3).x, RightItem(3).y);  // flip: the panel opens
  rig().Wait(300'000);
  rig().Move(testing::kUpperAnswer.x, testing::kUpperAnswer.y);
  rig().Press(MouseButton::Left);
  rig().Press(MouseButton::Right);
  rig().Wait(500'000);
  EXPECT_FALSE(rig().Ended());
  EXPECT_EQ(Pixel(469, 131 + 15), 7);  // flipped top to bottom once
  rig().Release(MouseButton::Left);
  rig().Release(MouseButton::Right);
  // A fresh press of both still ends the program at once.
  rig().ClickBoth(300, 300);
  EXPECT_TRUE(rig().Ended());
}

}  // namespace
}  // namespace bittiler
