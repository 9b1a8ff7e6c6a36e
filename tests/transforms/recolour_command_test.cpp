/*
 * Runs the recolour command as a user does: open it from the menu, pick the colour to replace,
 * pick the new one, then answer the question. The starting picture holds all sixteen colours, so a
 * pick can be aimed at a known cell and the result compared with a plain reference. Answering no
 * leads back to the first pick, which lets a test run several cycles after one Open.
 */
#include "transforms/recolour_command.h"

#include <gtest/gtest.h>

#include "core/editor_state.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler {
namespace {

using testing::Picture;
using testing::ScreenPoint;

// Every colour appears, on diagonals: cell (row 0, column c) has colour c.
Picture Diagonals() {
  // Each colour fills sixteen cells, one in every row, so a replacement that misses part of the
  // picture shows up.
  Picture picture = testing::BlankPictureOf(16);
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) picture[row][col] = (row + col) % 16;
  }
  return picture;
}

// Takes the picture by value, so the caller's stays as it was. With `from` equal to `to` nothing
// changes.
Picture Recoloured(Picture picture, int from, int to) {
  for (auto& row : picture) {
    for (int& colour : row) colour = colour == from ? to : colour;
  }
  return picture;
}

// The middle of a cell in the top row, whose column number is its colour. Cells are 24 pixels wide
// at size 16: colour 5 is at x 142.
constexpr ScreenPoint CellOfColour(int colour) {
  return {22 + 24 * colour, 22};
}
constexpr ScreenPoint Swatch(int colour) {
  return {620, 20 * colour + 90};
}
constexpr ScreenPoint kGridLine{10, 100};

class RecolourCommandTest : public testing::EditorTest {
 protected:
  void SetUp() override {
    Start();
    testing::DrawPicture(Diagonals());
  }
  void Click(ScreenPoint point, MouseButton button = MouseButton::Left) {
    rig().Click(point.x, point.y, button);
  }
  void Open() { Click(testing::BoxPoint(CommandId::Recolour)); }
  // One cycle, from the first pick to the answer.
  void Cycle(ScreenPoint from, ScreenPoint to, bool yes, MouseButton button = MouseButton::Left) {
    // The command must be waiting for its first pick. A failed ASSERT leaves this helper only: the
    // answer isn't clicked, and the calling test goes on.
    Click(from, button);
    Click(to, button);
    ASSERT_EQ(Text(16, 54, 8), "します？");
    Click(yes ? testing::kUpperAnswer : testing::kLowerAnswer);
  }
  // Looks for the two particles that stand after the picked colours, so it holds whatever the
  // picks are.
  bool SentenceShown() const { return Text(15, 56, 2) == "を" && Text(15, 61, 2) == "に"; }
};

TEST_F(RecolourCommandTest, ShowsTheSentenceWithBothPicksBeforeAsking) {
  Open();
  EXPECT_TRUE(SentenceShown());
  EXPECT_EQ(Pixel(420, 223), 3);
  EXPECT_EQ(Pixel(477, 240), 3);
  Click(CellOfColour(5));
  // Pixels (428, 232) and (468, 232) lie in the boxes that show the first and second pick.
  EXPECT_EQ(Pixel(428, 232), 5);
  Click(Swatch(9));
  EXPECT_EQ(Pixel(468, 232), 9);
  EXPECT_EQ(Text(15, 64, 8), "は ー い");
  EXPECT_EQ(Text(16, 64, 8), "やめます");
}

TEST_F(RecolourCommandTest, YesReplacesEveryPixelOfTheColourAndCleansUp) {
  // Must be taken before Open, while the panel isn't yet on the screen; Unchanged() then also
  // proves that the panel was cleared away.
  const testing::ScreenOutsidePicture outside;
  Open();
  Cycle(CellOfColour(5), Swatch(9), true);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), Recoloured(Diagonals(), 5, 9)));
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  EXPECT_TRUE(testing::ScratchAreaBlank());
  EXPECT_TRUE(outside.Unchanged());
  EXPECT_EQ(Editor().ReplaceFrom, 5);
  EXPECT_EQ(Editor().ReplaceTo, 9);
  EXPECT_EQ(Editor().ChangeCount, 1);
}

TEST_F(RecolourCommandTest, AGridLineIsColourTwelve) {
  Open();
  Cycle(kGridLine, Swatch(2), true);
  EXPECT_EQ(Editor().ReplaceFrom, 12);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), Recoloured(Diagonals(), 12, 2)));
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
}

TEST_F(RecolourCommandTest, EveryCycleCountsAndOnlyTheConfirmedOneRecolours) {
  Open();
  Cycle(CellOfColour(1), Swatch(2), false);
  EXPECT_TRUE(SentenceShown());  // asked again
  Cycle(CellOfColour(3), Swatch(4), false);
  Cycle(CellOfColour(6), Swatch(0), true);
  EXPECT_FALSE(SentenceShown());
  // The two declined cycles add to the count just as the confirmed one does, though they leave the
  // picture alone.
  EXPECT_EQ(Editor().ChangeCount, 3);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), Recoloured(Diagonals(), 6, 0)));
}

TEST_F(RecolourCommandTest, RightClicksReuseTheRememberedColours) {
  Open();
  Cycle(CellOfColour(5), Swatch(9), true);
  // Puts colour 5 back. Without this the second run would find none left and could prove nothing.
  testing::DrawPicture(Diagonals());
  Open();
  // A right click ignores the colour under the pointer: 7 and 8 are clicked here, yet 5 becomes 9
  // again.
  Click(CellOfColour(7), MouseButton::Right);
  EXPECT_EQ(Pixel(428, 232), 0);  // nothing picked, nothing shown
  Click(CellOfColour(8), MouseButton::Right);
  Click(testing::kUpperAnswer);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), Recoloured(Diagonals(), 5, 9)));
}

TEST_F(RecolourCommandTest, TheFirstUseWithRightClicksKeepsThePicture) {
  Open();
  Cycle(CellOfColour(5), Swatch(9), true, MouseButton::Right);
  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), Diagonals()));
  // Before a first pick the remembered colours change nothing, but the confirmed cycle still
  // counts as a change.
  EXPECT_EQ(Editor().ChangeCount, 1);
}

}  // namespace
}  // namespace bittiler
