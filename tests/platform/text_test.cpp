/*
 * Tests text output on the 80-column screen and the line input built on it. The output tests set a
 * position, print, and read the cells back. The input tests run a small program under the editor
 * rig, which types keys while InputLine waits and looks at the screen in between.
 */
#include <gtest/gtest.h>

#include "core/editor_state.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "support/editor_rig.h"
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

using TextTest = testing::MachineTest;

TEST_F(TextTest, NumbersPrintInBasicForm) {
  const std::pair<int, const char*> cases[] = {{5, " 5 "}, {12, " 12 "}, {0, " 0 "}, {-3, "-3 "}};
  for (const auto& [value, text] : cases) {
    Locate(1, 1);
    // Blanking the cells first keeps a longer number from the previous case out of the comparison.
    PrintBlanks(10);
    Locate(1, 1);
    PrintNumber(value);
    EXPECT_EQ(TextRowString(1, 1, 5).substr(0, std::string(text).size()), text);
  }
  // A shorter number's trailing blank covers the old second digit.
  Locate(3, 54);
  PrintText("縦 = ");
  // The label fills columns 54 to 58, so 12 puts its digits in 60 and 61. Printing 5 then writes
  // its digit in 60 and its trailing blank over the 2.
  PrintNumber(12);
  Locate(3, 54);
  PrintText("縦 = ");
  PrintNumber(5);
  EXPECT_EQ(TextRowString(3, 54, 9), "縦 =  5  ");
}

TEST_F(TextTest, DoubleWidthCharactersTakeTwoCellsAndNeverSplit) {
  SetTextColour(6);
  Locate(5, 79);
  PrintText("abc");  // wraps after column 80
  EXPECT_EQ(TextRowString(5, 79, 2), "ab");
  EXPECT_EQ(TextRowString(6, 1, 1), "c");
  Locate(7, 80);
  // One cell is left on the row, so the character moves to the next row whole and column 80 stays
  // blank. Its second cell must carry the colour too.
  PrintText("字");
  EXPECT_EQ(TextCellCharacter(7, 80), " ");
  EXPECT_EQ(TextRowString(8, 1, 2), "字");
  EXPECT_EQ(TextCellAttribute(8, 2), 6);
  Locate(9, 1);
  PrintText("ｶﾅ", LineEnd::NewLine);
  EXPECT_EQ(TextRowString(9, 1, 2), "ｶﾅ");
  EXPECT_EQ(TheMachine().text_row, 10);
  EXPECT_EQ(TheMachine().text_column, 1);
}

TEST_F(TextTest, RuledLineCodesJoinIntoABox) {
  Locate(2, 2);
  PrintShiftJis("\x86\xAE\x86\xA2\x86\xB4");
  EXPECT_EQ(TextRowString(2, 2, 6), "┏━┓");
  Locate(3, 2);
  PrintShiftJis("\x86\xB7\x86\xA3\x86\xBD");
  EXPECT_EQ(TextRowString(3, 2, 6), "┗━┛");
}

class InputLineTest : public testing::EditorTest {};

TEST_F(InputLineTest, TakesTypedTextWithBackspaceUntilReturn) {
  std::string line;
  Program([&line](const std::vector<std::string>&, Host& host) {
    ResetMachine(&host);
    Locate(16, 54);
    line = InputLine("お名前は？");
    return 0;
  });
  rig().Type("cax");
  EXPECT_EQ(Text(16, 54, 13), "お名前は？cax");
  // Backspace removes the x, so the t typed next completes "cat".
  rig().Key(KeyWordForScan(kScanBackSpace));
  rig().Type("t");
  EXPECT_FALSE(rig().Ended());
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_TRUE(rig().Ended());
  EXPECT_EQ(line, "cat");
  EXPECT_EQ(Text(16, 54, 13), "お名前は？cat");
}

TEST_F(InputLineTest, StopsTakingTextAtTheRightEdge) {
  std::string line;
  Program([&line](const std::vector<std::string>&, Host& host) {
    ResetMachine(&host);
    // The prompt takes ten cells, columns 64 to 73, which leaves 74 to 80 for input. Seven letters
    // fit and the remaining four are ignored.
    Locate(16, 64);
    line = InputLine("お名前は？");
    return 0;
  });
  rig().Type("abcdefghijk");
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_EQ(line, "abcdefg");
}

}  // namespace
}  // namespace bittiler
