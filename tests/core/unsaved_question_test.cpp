// The question before unsaved work is thrown away (exit, start over): a hurried "no" is never
// lost, and no click the user did not aim at a box answers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler {
namespace {

using testing::kLowerAnswer;
using testing::kUpperAnswer;
using testing::ScreenPoint;

struct Opener {
  const char* name;
  CommandId command;  // whose menu box asks
};

void PrintTo(const Opener& opener, std::ostream* out) {
  *out << opener.name;
}

const Opener kOpeners[] = {
    {"exit", CommandId::Quit},
    {"start_over", CommandId::New},
};

class UnsavedQuestionTest : public testing::EditorTest,
                            public ::testing::WithParamInterface<Opener> {
 protected:
  void SetUp() override {
    Start();
    picture_ = testing::ScrambledPicture(16, 23);
    testing::DrawPicture(picture_);
    rig().Click(100, 100);  // unsaved from here on
    picture_ = testing::PreviewPicture();
    ASSERT_NE(Editor().ChangeCount, 0);
  }
  bool Asking() const { return Text(16, 54, 8) == "します？" && Text(16, 64, 8) == "やめます"; }
  // The program runs on, the picture as it was.
  ::testing::AssertionResult Kept() {
    if (rig().Ended()) return ::testing::AssertionFailure() << "the program ended";
    if (Editor().ChangeCount == 0) return ::testing::AssertionFailure() << "the picture is gone";
    return testing::SamePicture(testing::PreviewPicture(), picture_);
  }

  testing::Picture picture_;
};

// The no comes while the panel still pauses (it appears after the two warning tones, about
// 0.11 s after the first click), then a click on the canvas: before, the no was dropped and the
// canvas click answered, usually yes.
TEST_P(UnsavedQuestionTest, AQuickNoIsTakenAndTheNextClickPaintsAgain) {
  const ScreenPoint item = testing::BoxPoint(GetParam().command);
  for (const Micros after : {150'000, 200'000, 300'000, 400'000}) {
    SCOPED_TRACE(after);
    const TimedClick clicks[] = {{0, item.x, item.y}, {after, kLowerAnswer.x, kLowerAnswer.y}};
    rig().ClickSeries(clicks);
    EXPECT_FALSE(Asking()) << "the no was lost";
    EXPECT_TRUE(Kept());
    rig().Click(100, 300);  // paints
    EXPECT_FALSE(rig().Ended()) << "a click on the canvas after the no";
    EXPECT_NE(Editor().ChangeCount, 0);
    picture_ = testing::PreviewPicture();
  }
}

TEST_P(UnsavedQuestionTest, OnlyAClickAimedAtABoxAnswers) {
  const ScreenPoint item = testing::BoxPoint(GetParam().command);
  rig().Click(item.x, item.y);
  ASSERT_TRUE(Asking());
  const std::pair<const char*, ScreenPoint> unaimed[] = {
      {"the canvas", {100, 100}},
      {"the lower half, as a click that brings the window forward", {300, 350}},
      {"the palette", {620, 120}},
      {"the menu box again", item},
      // Where the panel caught the pointer, coming from the menu: the press of a double click.
      {"where the panel put the pointer",
       {std::clamp(item.x, kPanelLeft, kPanelRight), std::clamp(item.y, kPanelTop, kPanelBottom)}},
  };
  for (const auto& [what, point] : unaimed) {
    rig().Click(point.x, point.y);
    EXPECT_TRUE(Asking()) << what << " answered";
    EXPECT_TRUE(Kept()) << what;
  }
  rig().Click(kLowerAnswer.x, kLowerAnswer.y);
  EXPECT_FALSE(Asking());
  EXPECT_TRUE(Kept());
}

TEST_P(UnsavedQuestionTest, NeitherADoubleClickNorAHeldPressOnTheMenuAnswersUnseen) {
  const ScreenPoint item = testing::BoxPoint(GetParam().command);
  const TimedClick double_click[] = {{0, item.x, item.y}, {150'000, item.x, item.y}};
  rig().ClickSeries(double_click);
  EXPECT_TRUE(Asking()) << "a double click";
  rig().Click(kLowerAnswer.x, kLowerAnswer.y);
  ASSERT_FALSE(Asking());
  rig().Move(item.x, item.y);
  rig().Press();
  rig().Wait(kChoicePanelPause + 200'000);
  EXPECT_TRUE(Asking()) << "the press that asked, held on";
  rig().Release();
  EXPECT_TRUE(Kept());
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);  // aimed: yes
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Editor().ChangeCount == 0 || rig().Ended(), true) << "yes was not taken";
}

INSTANTIATE_TEST_SUITE_P(Questions, UnsavedQuestionTest, ::testing::ValuesIn(kOpeners),
                         [](const auto& opener) { return std::string(opener.param.name); });

}  // namespace
}  // namespace bittiler
