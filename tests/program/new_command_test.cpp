/*
 * Checks what the New item does to an editor that already holds a picture. The fixture first moves
 * the editor away from its starting state, with a picture, a name, a pen colour, replace colours
 * and a mirror mode, so that a reset can be told from a command that did nothing. Unsaved changes
 * decide the path: with none the reset is immediate, otherwise two tones and a question come
 * first, and the answer either resets the editor or leaves it alone.
 */
#include "program/new_command.h"

#include <gtest/gtest.h>

#include <string>

#include "core/editor_state.h"
#include "platform/sound.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler {
namespace {

using testing::Picture;

class NewCommandTest : public testing::EditorTest {
 protected:
  void SetUp() override {
    Start();
    picture_ = testing::ScrambledPicture(16, 19);
    testing::DrawPicture(picture_);
    Editor().CurrentName = "cat";
    // These two outlive the command: ExpectFreshEditor() looks for the same 3 and 8 after the
    // reset.
    Editor().ReplaceFrom = 3;
    Editor().ReplaceTo = 8;
    rig().Click(620, 5 * 20 + 90);  // pen colour 5
    const testing::ScreenPoint mirror = testing::BoxPoint(CommandId::Mirror);
    rig().Click(mirror.x, mirror.y);
    rig().Click(testing::kUpperAnswer.x, testing::kUpperAnswer.y);
    // Emptied last, so the tone log holds what the test itself causes and nothing from the clicks
    // above.
    rig().host().ClearLogs();
  }
  void Choose() {
    const testing::ScreenPoint item = testing::BoxPoint(CommandId::New);
    rig().Click(item.x, item.y);
  }
  void ExpectFreshEditor() {
    const EditorState& e = Editor();
    EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), testing::BlankPictureOf(16)));
    EXPECT_TRUE(testing::CanvasAgreesWithPreview());
    testing::ExpectFreshPictureFields();
    EXPECT_EQ(e.MarkerRow, 0);
    EXPECT_EQ(e.MarkerCol, 0);
    EXPECT_EQ(Text(2, 54, 20), std::string(20, ' '));
    EXPECT_EQ(e.ChangeCount, 0);
    EXPECT_EQ(e.ReplaceFrom, 3);
    EXPECT_EQ(e.ReplaceTo, 8);
    EXPECT_EQ(Text(18, 54, 8), "読み込み");
  }

  Picture picture_;
};

TEST_F(NewCommandTest, NothingUnsavedBeginsANewPictureWithoutAsking) {
  // Drawing the picture in SetUp() does not count as a change, so there is a picture on the canvas
  // and nothing unsaved.
  ASSERT_EQ(Editor().ChangeCount, 0);
  Choose();
  EXPECT_TRUE(rig().host().Tones().empty());
  EXPECT_EQ(Text(14, 51, 26), std::string(26, ' '));
  ExpectFreshEditor();
}

TEST_F(NewCommandTest, UnsavedChangesWarnWithTwoTonesAndAsk) {
  rig().Click(100, 100);
  ASSERT_GT(Editor().ChangeCount, 0);
  Choose();
  const auto& tones = rig().host().Tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].hz, 800);
  EXPECT_EQ(tones[1].hz, 400);
  EXPECT_GT(tones[0].duration, tones[1].duration);
  // Handed over at once, while the first sounds, so the two play without a gap between.
  EXPECT_EQ(tones[1].at, tones[0].at);
  EXPECT_EQ(Text(14, 51, 26), "この絵は未保存ですよ (^^;)");
  EXPECT_EQ(Attribute(14, 51), 4);
  EXPECT_EQ(Text(15, 54, 8), "やり直し");
  EXPECT_EQ(Text(16, 54, 8), "します？");
  rig().Click(testing::kUpperAnswer.x, testing::kUpperAnswer.y);
  ExpectFreshEditor();
}

TEST_F(NewCommandTest, NoKeepsThePictureAndRemovesTheQuestion) {
  rig().Click(100, 100);
  const Picture painted = testing::PreviewPicture();
  const int changes = Editor().ChangeCount;
  Choose();
  rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), painted));
  EXPECT_EQ(Editor().ChangeCount, changes);
  EXPECT_EQ(Editor().PenColour, 5);
  // The upper answer in SetUp() chose this mode; a refused reset must leave it and its label as
  // they were.
  EXPECT_EQ(Editor().DrawMode, DrawingMode::TopBottom);
  EXPECT_EQ(Attribute(20, 54), testing::kTopBottomLabelColour);
  for (int row : {14, 15, 16}) EXPECT_EQ(Text(row, 51, 26), std::string(26, ' ')) << "row " << row;
  EXPECT_EQ(Text(2, 54, 9), "cat16.GRA");
}

}  // namespace
}  // namespace bittiler
