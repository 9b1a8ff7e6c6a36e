// The editor started in English: each screen's texts are the English ones, where the Japanese
// ones stand, and nothing of the Japanese is left.
#include <gtest/gtest.h>

#include <string>

#include "core/screen_layout.h"
#include "platform/catalogue.h"
#include "platform/encoding.h"
#include "platform/text.h"
#include "program/command_table.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"

namespace bittiler {
namespace {

using testing::BoxPoint;

// A row of the text layer holds no full-width character: no Japanese is left on it.
bool HalfWidthOnly(const std::string& row) {
  // Kanji and kana take two bytes in Shift_JIS but three in UTF-8, while ASCII takes one in both.
  // 縦 gives 2 against 3, so one such character makes the counts differ.
  return ShiftJisLength(row) == static_cast<int>(row.size());
}

class EnglishScreensTest : public testing::EditorTest {};

TEST_F(EnglishScreensTest, TheMenuLabelsAreEnglishInTheirBoxes) {
  Start({"--lang", "en", "--size", "16"});
  for (const CommandRecord& command : Commands()) {
    // Commands without a box have no label on the menu, and this check must come before
    // command.box is read below.
    if (!command.box) continue;
    const bool right = command.box->column == MenuColumn::Right;
    const int column = kMenuLabelColumn + (right ? kMenuLabelCells + 2 : 0);
    // Nothing is trimmed here, so an English label must fill its cells exactly, padding included.
    EXPECT_EQ(Text(MenuLabelRow(command.box->band), column, kMenuLabelCells),
              TextIn(Language::en, command.label));
  }
  EXPECT_EQ(Text(3, 54, 10), "Row = 1   ");
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(HalfWidthOnly(Text(row, 1, 80))) << row;
}

TEST_F(EnglishScreensTest, TheQuitQuestionAndTheSavePromptAreEnglish) {
  Start({"--lang", "en", "--size", "16"});
  // This stroke leaves the picture unsaved; without it Quit would have nothing to ask about.
  rig().Click(30, 30);
  rig().Click(BoxPoint(CommandId::Quit).x, BoxPoint(CommandId::Quit).y);
  EXPECT_EQ(Text(14, 51, 26), "It's not saved yet (^^;)  ");
  EXPECT_EQ(Text(15, 54, 8), "Quit now");
  EXPECT_EQ(Text(16, 54, 8), "OK?     ");
  EXPECT_EQ(Text(15, 64, 8), "  Yes   ");
  EXPECT_EQ(Text(16, 64, 8), " Cancel ");
  rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);
  ASSERT_FALSE(rig().Ended());
  EXPECT_EQ(Text(14, 51, 26), std::string(26, ' '));

  // The prompt uses the same rows as the quit question, so that question has to be answered first.
  rig().Click(BoxPoint(CommandId::Save).x, BoxPoint(CommandId::Save).y);
  EXPECT_EQ(Text(14, 54, 17), "6 chars or less! ");
  EXPECT_EQ(Text(15, 54, 16), "Type e to cancel");
  EXPECT_EQ(Text(16, 54, 9), "Name it: ");
  // The prompt is still open, so this sweep covers it together with the menu.
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(HalfWidthOnly(Text(row, 1, 80))) << row;
}

TEST_F(EnglishScreensTest, JapaneseIsTheLanguageWithoutLang) {
  Start({"--size", "16"});
  EXPECT_EQ(Text(MenuLabelRow(1), kMenuLabelColumn, kMenuLabelCells), "読み込み");
  // 縦 fills two cells and " = " three, hence five.
  EXPECT_EQ(Text(3, 54, 5), "縦 = ");
}

}  // namespace
}  // namespace bittiler
