/*
 * Tests the text rectangle helpers, from corner arithmetic up to saving, drawing over and
 * restoring part of the screen. MakeRect puts the corners in order, and its result is what the
 * size, drawing, saving and restoring calls work from. Much of the checking concerns characters
 * two cells wide, which a rectangle's edge can cut in half.
 */
#include "platform/text_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"
#include "platform/text.h"
#include "support/machine_fixture.h"

namespace bittiler::testing {
namespace {

using Util::TextRect;

TEST(TextRectTest, MakeRectOrdersCornersAndInRectIncludesBorders) {
  TextRect r;
  Util::MakeRect(r, 70, 22, 3, 5);
  EXPECT_EQ(r.Top, 5);
  EXPECT_EQ(r.Left, 3);
  EXPECT_EQ(r.Bottom, 22);
  EXPECT_EQ(r.Right, 70);
  // The rectangle has 18 rows of 68 columns, and 2556 / 18 gives 142 words a row. That is more
  // than two words for each column, so buffers must be sized by this call and not by the visible
  // area.
  EXPECT_EQ(Util::RectBufSize(r), 2556u);
  for (const auto& [column, row, inside] :
       std::vector<std::tuple<int, int, bool>>{{3, 5, true},
                                               {70, 22, true},
                                               {3, 22, true},
                                               {70, 5, true},
                                               {2, 10, false},
                                               {71, 10, false},
                                               {10, 4, false},
                                               {10, 23, false}}) {
    EXPECT_EQ(Util::InRect(column, row, r), inside) << column << "," << row;
  }
}

class TextBoxTest : public MachineTest {};

TEST_F(TextBoxTest, OutlineWidthFollowsTheColumnCount) {
  // The line characters are two cells wide, so an odd width is rounded up. Columns 3 to 70 make 68
  // and end at 70, while 28 to 56 make 29 and the box runs on to 57.
  const struct { int left, right, last_column; } cases[] = {{3, 70, 70}, {28, 56, 57}};
  for (const auto& c : cases) {
    ClearText();
    TextRect r;
    Util::MakeRect(r, c.left, 5, c.right, 7);
    Util::DrawRuledBox(r);
    EXPECT_EQ(TextCellCharacter(5, c.left), "┏");
    EXPECT_EQ(TextCellCharacter(5, c.last_column), "┓") << c.left;
    EXPECT_EQ(TextCellCharacter(5, c.last_column + 1), " ");
    EXPECT_EQ(TextCellCharacter(6, c.left), "┃");
    EXPECT_EQ(TextCellCharacter(6, c.left + 2), " ");
    EXPECT_EQ(TextCellCharacter(7, c.last_column), "┛");
  }
}

TEST_F(TextBoxTest, SaveDrawRestoreLeavesEveryCellAsBefore) {
  // Double-width characters straddle both edges of the saved span and of the rectangle.
  for (int row = 1; row <= 25; ++row) {
    Locate(row, 1);
    SetTextColour(row % 8 + 8);
    PrintText(
        row % 2 ? "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり"
                  "るれろ"
                : " abcdefghijklmnopqrstuvwxyz漢字ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&'()=~|");
  }
  const TextLayer before = TheMachine().text;
  const struct {
    int left, top, right, bottom;
  } cases[] = {{3, 5, 70, 22}, {4, 2, 9, 3}, {28, 10, 56, 12}, {1, 1, 80, 25}, {2, 24, 79, 25}};
  // The second case starts at column 4 and ends at 9. On row 3 the kana fill columns 3-4 and 9-10,
  // so both edges cut through a character.
  for (const auto& c : cases) {
    TextRect r;
    Util::MakeRect(r, c.left, c.top, c.right, c.bottom);
    std::vector<std::uint16_t> buffer(Util::RectBufSize(r));
    Util::SaveText(r, buffer);
    SetTextColour(15);
    Util::DrawRuledBox(r);
    Util::RestoreText(r, buffer);
    // The whole layer is compared, so damage outside the rectangle is caught as well.
    EXPECT_EQ(TheMachine().text.characters, before.characters) << c.left << "," << c.top;
    EXPECT_EQ(TheMachine().text.attributes, before.attributes) << c.left << "," << c.top;
  }
}

}  // namespace
}  // namespace bittiler::testing
