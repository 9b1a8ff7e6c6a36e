/*
 * Drives the yes/no question on its own, without the editor around it. The fixture's program
 * clears the screen and asks in a loop; after each answer Observe samples the screen and pointer
 * before the next question is drawn, and the tests read the collected answers. Asking stops once a
 * quit is requested.
 */
#include "core/yes_no_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editor_state.h"
#include "platform/display.h"
#include "platform/input_pump.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "support/editor_rig.h"

namespace bittiler {
namespace {

// The answer and what the prompt left on the screen, taken right after it returned.
struct Answer {
  bool yes;
  bool pointer_visible;
  int text_colour;
  std::string upper_row;
  std::string lower_row;
  bool outlines_gone;
  bool pointer_free;
};

// The two boxes share the line at y 240, so three rows and two columns of pixels cover both
// outlines; a single leftover pixel makes the flag false.
Answer Observe(bool yes) {
  const PointerDriver& p = TheMachine().pointer;
  bool outlines_gone = true;
  for (int x = 500; x <= 571; ++x) {
    for (int y : {223, 240, 257}) outlines_gone = outlines_gone && GetPixel(x, y) == 0;
  }
  for (int y = 223; y <= 257; ++y) {
    for (int x : {500, 571}) outlines_gone = outlines_gone && GetPixel(x, y) == 0;
  }
  // Free means the pointer may again move over the full 640 by 400 screen, 0 to 639 and 0 to 399.
  return {yes,
          Mouse::PointerVisible(),
          TextColour(),
          TextRowString(15, 54, 18),
          TextRowString(16, 54, 18),
          outlines_gone,
          p.min_x == 0 && p.max_x == 639 && p.min_y == 0 && p.max_y == 399};
}

// Asks over and over on a bare screen, as a command would, and keeps every answer.
class YesNoPromptTest : public testing::EditorTest {
 protected:
  void SetUp() override {
    Program([this](const std::vector<std::string>&, Host& host) {
      ResetMachine(&host);
      ResetEditor();
      Mouse::ResetModule();
      Mouse::MouseReset();
      SetPages(1, 1);
      ClearScreen();
      // Checked before each question, so closing the window yields one last no and then ends the
      // program instead of asking again.
      while (!QuitRequested()) {
        const bool yes = AskYesNo();
        answers_.push_back(Observe(yes));
      }
      return 0;
    });
  }

  std::vector<Answer> answers_;
};

TEST_F(YesNoPromptTest, CompletesTheQuestionAndOffersTwoAnswers) {
  EXPECT_EQ(Text(16, 54, 8), "します？");
  EXPECT_EQ(Text(15, 64, 8), "は ー い");
  EXPECT_EQ(Text(16, 64, 8), "やめます");
  EXPECT_EQ(Attribute(15, 64), 6);
  EXPECT_EQ(Attribute(16, 64), 6);
  EXPECT_EQ(Pixel(500, 223), 4);
  EXPECT_EQ(Pixel(571, 240), 4);
  EXPECT_EQ(Pixel(500, 257), 4);
  // No answer yet: AskYesNo is still waiting while its boxes are examined.
  EXPECT_TRUE(answers_.empty());
}

TEST_F(YesNoPromptTest, ThePressPicksByHeightAndTheSharedLineMeansYes) {
  const struct {
    int y;
    bool yes;
  } cases[] = {{223, true}, {240, true}, {241, false}, {257, false}};
  for (const auto& c : cases) {
    // Each answer leads straight to a new question, so the next click in this loop finds a prompt
    // waiting.
    rig().Click(560, c.y);
    ASSERT_FALSE(answers_.empty());
    EXPECT_EQ(answers_.back().yes, c.yes) << "y " << c.y;
  }
}

TEST_F(YesNoPromptTest, LeavesNothingBehindAndThePointerHiddenAndFree) {
  rig().Click(530, 250);
  ASSERT_EQ(answers_.size(), 1u);
  const Answer& a = answers_[0];
  EXPECT_FALSE(a.pointer_visible);
  EXPECT_EQ(a.text_colour, 7);
  EXPECT_EQ(a.upper_row, std::string(18, ' '));
  EXPECT_EQ(a.lower_row, std::string(18, ' '));
  EXPECT_TRUE(a.outlines_gone);
  EXPECT_TRUE(a.pointer_free);
}

TEST_F(YesNoPromptTest, OnlyTheLeftButtonAnswersAndBothCountAsLeft) {
  rig().Click(530, 230, MouseButton::Right);
  // The question stays open after the right button, so the one answer counted below comes from
  // both buttons together.
  EXPECT_TRUE(answers_.empty());
  rig().ClickBoth(530, 230);
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_TRUE(answers_[0].yes);
}

TEST_F(YesNoPromptTest, AClosingWindowIsANo) {
  rig().CloseWindow();
  EXPECT_TRUE(rig().Ended());
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_FALSE(answers_[0].yes);
  EXPECT_TRUE(answers_[0].outlines_gone);
  EXPECT_TRUE(answers_[0].pointer_free);
}

}  // namespace
}  // namespace bittiler
