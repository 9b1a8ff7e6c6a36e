// One click runs a transform once; a held button repeats it at a human pace, not machine speed.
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
  testing::Click(rig(), testing::LeftItem(4));
  EXPECT_EQ(Editor().ChangeCount, 1);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), RotatedTimes(1)));
}

TEST_F(HeldButtonTest, AHeldButtonRotatesAtTheRepeatRate) {
  constexpr Micros kHeld = 1'000'000;
  const int expected = 1 + static_cast<int>(kHeld / kHeldButtonRepeat);
  const testing::ScreenPoint item = testing::LeftItem(4);
  rig().Move(item.x, item.y);
  rig().Press();
  rig().Wait(kHeld);
  rig().Release();
  EXPECT_EQ(Editor().ChangeCount, expected);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), RotatedTimes(expected)));
}

}  // namespace
}  // namespace bittiler
