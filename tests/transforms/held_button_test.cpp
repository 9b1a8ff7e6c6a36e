// A menu command runs once per press, however long the press is held.
#include <gtest/gtest.h>

#include "core/editor_state.h"
#include "platform/timing.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"
#include "transforms/transform_cases.h"

namespace bittiler {
namespace {

using testing::Picture;
using testing::Transform;

class HeldButtonTest : public testing::EditorTest {
 protected:
  void SetUp() override {
    Start();
    old_ = testing::ScrambledPicture(16, 5);
    testing::DrawPicture(old_);
  }
  Picture RotatedTimes(int times) const {
    Picture picture = old_;
    for (int i = 0; i < times; ++i) picture = testing::Transformed(Transform::Rotate, picture);
    return picture;
  }

  Picture old_;
};

TEST_F(HeldButtonTest, AClickRotatesExactlyOnce) {
  testing::Click(rig(), testing::BoxPoint(CommandId::Rotate));
  EXPECT_EQ(Editor().ChangeCount, 1);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), RotatedTimes(1)));
}

struct HeldCase {
  testing::ScreenPoint item;
  Transform transform;
};

// A held repeat of shrink or enlarge destroyed the picture.
TEST_F(HeldButtonTest, AMenuPressHeldForTwoSecondsRunsItsCommandOnce) {
  const HeldCase cases[] = {{testing::BoxPoint(CommandId::Rotate), Transform::Rotate},
                            {testing::BoxPoint(CommandId::Enlarge), Transform::Enlarge},
                            {testing::BoxPoint(CommandId::Shrink), Transform::Shrink},
                            {testing::BoxPoint(CommandId::Widen), Transform::Stretch}};
  for (const HeldCase& c : cases) {
    testing::DrawPicture(old_);
    const int before = Editor().ChangeCount;
    rig().Move(c.item.x, c.item.y);
    rig().Press();
    rig().Wait(2'000'000);
    rig().Move(c.item.x + 3, c.item.y + 1);  // a hand never holds quite still
    rig().Wait(1'000'000);
    rig().Release();
    EXPECT_EQ(Editor().ChangeCount, before + 1) << static_cast<int>(c.transform);
    EXPECT_TRUE(
        testing::SamePicture(testing::PreviewPicture(), testing::Transformed(c.transform, old_)))
        << static_cast<int>(c.transform);
  }
}

// Switching a mirrored pen off takes no panel: a slow click must not switch it on again.
TEST_F(HeldButtonTest, ASlowClickSwitchesAMirroredPenOffAndLeavesItOff) {
  testing::Click(rig(), testing::BoxPoint(CommandId::Mirror));
  testing::Click(rig(), testing::kUpperAnswer);
  ASSERT_EQ(Editor().DrawMode, DrawingMode::TopBottom);
  const testing::ScreenPoint mirror = testing::BoxPoint(CommandId::Mirror);
  rig().Move(mirror.x, mirror.y);
  rig().Press();
  rig().Wait(1'500'000);
  rig().Release();
  EXPECT_EQ(Editor().DrawMode, DrawingMode::Plain);
}

}  // namespace
}  // namespace bittiler
