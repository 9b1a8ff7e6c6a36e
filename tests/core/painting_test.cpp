#include <gtest/gtest.h>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/screen_layout.h"
#include "platform/machine.h"
#include "program/main_loop.h"
#include "support/editor_rig.h"

namespace bittiler {
namespace {

class PaintingTest : public testing::EditorTest {
 protected:
  // The colour of a whole cell inside, or -1 when it is not one colour.
  int CellColour(int row, int col) const {
    const int k = Editor().CellSize;
    const int colour = Pixel(11 + col * k, 11 + row * k);
    for (int x = 11 + col * k; x <= 9 + (col + 1) * k; ++x) {
      for (int y = 11 + row * k; y <= 9 + (row + 1) * k; ++y) {
        if (Pixel(x, y) != colour) return -1;
      }
    }
    return colour;
  }
  int PreviewPixel(int row, int col) const { return Pixel(469 + col, 131 + row); }
};

TEST_F(PaintingTest, LeftPaintsCellAndPreviewRightErases) {
  Start();
  rig().Click(200, 200);  // row 7, column 7
  EXPECT_EQ(CellColour(7, 7), 7);
  EXPECT_EQ(PreviewPixel(7, 7), 7);
  EXPECT_EQ(Editor().ChangeCount, 1);
  EXPECT_EQ(Text(3, 54, 8), "縦 =  8 ");
  rig().Click(200, 200, MouseButton::Right);
  EXPECT_EQ(CellColour(7, 7), 0);
  EXPECT_EQ(PreviewPixel(7, 7), 0);
  EXPECT_EQ(Editor().ChangeCount, 2);
}

struct ClickCase {
  int x, y;
  bool paints;
  int row, col;  // where the cursor cell goes
};

TEST_F(PaintingTest, ClicksMapToClampedCells) {
  Start();
  const ClickCase cases[] = {
      {400, 100, true, 3, 15},  // right of the canvas: the rightmost column
      {5, 100, true, 3, 0},     // left of it: the leftmost column
      {200, 10, false, 0, 7},   // the top grid line paints nothing
      {200, 394, false, 15, 7},  {600, 5, false, 0, 15},  // outside every column: markers only
      {495, 300, false, 12, 15},  // between the menu columns: the pen branch
  };
  for (const ClickCase& c : cases) {
    const int before = Editor().ChangeCount;
    rig().Click(c.x, c.y);
    EXPECT_EQ(Editor().CursorRow, c.row) << c.x << "," << c.y;
    EXPECT_EQ(Editor().CursorCol, c.col) << c.x << "," << c.y;
    EXPECT_EQ(Editor().ChangeCount - before, c.paints ? 1 : 0) << c.x << "," << c.y;
    if (c.paints) {
      EXPECT_EQ(PreviewPixel(c.row, c.col), 7);
    }
    // The markers follow the cell.
    EXPECT_EQ(Pixel(21 + 24 * c.col, 5), 3);
    EXPECT_EQ(Editor().MarkerRow, c.row);
  }
}

TEST_F(PaintingTest, ColourTwelveFillsTheWholeInsideAndCanBePaintedOver) {
  Start();
  rig().Click(620, 12 * 20 + 90);
  ASSERT_EQ(Editor().PenColour, 12);
  rig().Click(100, 100);
  EXPECT_EQ(CellColour(3, 3), 12);
  rig().Click(620, 3 * 20 + 90);
  rig().Click(100, 100);
  EXPECT_EQ(CellColour(3, 3), 3);
  // The grid around it is untouched.
  EXPECT_EQ(Pixel(82, 100), 12);
  EXPECT_EQ(CellColour(3, 2), 0);
}

TEST_F(PaintingTest, PickingTakesTheColourUnderThePointer) {
  Start();
  struct Pick {
    int y;
    int colour;
  };
  const Pick picks[] = {{90, 0}, {150, 3}, {100, 12}, {60, 0}, {395, 15}, {40, 15}};
  for (const Pick& pick : picks) {
    rig().Click(620, pick.y);
    EXPECT_EQ(Editor().PenColour, pick.colour) << "y " << pick.y;
    EXPECT_EQ(Pixel(620, 40), pick.colour);
    EXPECT_EQ(Pixel(611, 31), pick.colour);  // the whole inside of the swatch
    EXPECT_EQ(Pixel(598, 20 * pick.colour + 91), 3);
  }
  EXPECT_EQ(Pixel(598, 20 * 3 + 91), 0);  // an old marker is gone
  EXPECT_EQ(Editor().ChangeCount, 0);
}

TEST_F(PaintingTest, MenuClicksNeverPaintAndEmptyBandsDoNothing) {
  Start();
  rig().Click(450, 383);
  rig().Click(530, 383);
  rig().Click(450, 250);
  EXPECT_EQ(Editor().ChangeCount, 0);
  EXPECT_EQ(Editor().MarkerRow, 0);
  EXPECT_EQ(Editor().MarkerCol, 0);
  rig().Click(450, 300, MouseButton::Right);  // a right click on a box only moves the markers
  EXPECT_EQ(Editor().MarkerRow, 12);
  EXPECT_EQ(Editor().MarkerCol, 15);
  EXPECT_FALSE(rig().Ended());
}

TEST(MenuBandTest, BottomOutlineRowsBelongToTheBandBelow) {
  const std::pair<int, int> cases[] = {{270, 0}, {271, 1}, {286, 1}, {287, 2},
                                       {302, 2}, {367, 7}, {382, 7}, {383, 0}};
  for (const auto& [y, band] : cases) EXPECT_EQ(MenuBandAt(y), band) << "y " << y;
}

TEST_F(PaintingTest, HoldingTheButtonPaintsAlongTheDrag) {
  Start();
  rig().Move(20, 20);
  rig().Press();
  for (int x = 20; x <= 380; x += 24) rig().Move(x, 20);
  rig().Release();
  for (int col = 0; col < 16; ++col) EXPECT_EQ(PreviewPixel(0, col), 7) << col;
  // Holding still costs nothing: the program waits instead of painting again and again.
  rig().Press();
  const int count = Editor().ChangeCount;
  rig().Wait(2'000'000);
  EXPECT_EQ(Editor().ChangeCount, count);
  rig().Release();
}

TEST_F(PaintingTest, AFrameIsPresentedOnlyWhenTheScreenChanged) {
  Start();
  const int presents = rig().host().Presents();
  rig().Wait(10'000'000);
  EXPECT_EQ(rig().host().Presents(), presents);
  rig().Move(300, 300);  // the pointer is shown while the editor waits
  EXPECT_EQ(rig().host().Presents(), presents + 1);
  rig().Click(100, 100);
  EXPECT_GT(rig().host().Presents(), presents + 1);
}

TEST_F(PaintingTest, AClickShorterThanAPollStillPaints) {
  Start();
  rig().Move(100, 100);
  for (auto kind : {InputEvent::Kind::ButtonDown, InputEvent::Kind::ButtonUp}) {
    InputEvent event;
    event.kind = kind;
    rig().host().Schedule(event, rig().Now());
  }
  rig().Wait(0);
  EXPECT_EQ(PreviewPixel(3, 3), 7);
  EXPECT_EQ(Editor().ChangeCount, 1);
}

TEST_F(PaintingTest, BothButtonsEndTheProgramWithoutAQuestion) {
  Start();
  rig().Click(100, 100);
  ASSERT_NE(Editor().ChangeCount, 0);
  rig().ClickBoth(300, 300);
  EXPECT_TRUE(rig().Ended());
  EXPECT_EQ(rig().ExitStatus(), 0);
}

TEST_F(PaintingTest, WithoutAPointerDriverTheProgramStopsAtOnce) {
  ::testing::internal::CaptureStderr();
  Start({"--size", "16"}, /*pointer_driver=*/false);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(rig().Ended());
  EXPECT_EQ(rig().ExitStatus(), 1);
  EXPECT_NE(error.find("デバイスが準備されていません(ERR=68)"), std::string::npos) << error;
}

}  // namespace
}  // namespace bittiler
