#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/frame.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/pointer_driver.h"
#include "platform/text.h"
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

class FrameTest : public testing::MachineTest {
 protected:
  std::uint32_t At(int x, int y) {
    ComposeFrame(TheMachine(), 0, frame_);
    return frame_.pixels[PixelIndex(x, y)];
  }
  Frame frame_;
};

TEST_F(FrameTest, GraphicsShowThroughThePaletteOfTheShownPage) {
  PutPixel(10, 10, 2);
  EXPECT_EQ(At(10, 10), 0xFFFF0000u);  // entry 2 is red
  SetPaletteEntry(2, 0x0A5);
  EXPECT_EQ(At(10, 10), 0xFFAA0055u);
  SetPages(0, 0);
  EXPECT_EQ(At(10, 10), 0xFF000000u);
}

TEST_F(FrameTest, TextStandsOverTheGraphicsAndReverseFillsTheCell) {
  FillBox(0, 0, 639, 399, 4);  // green everywhere
  const std::uint32_t green = PaletteColour(kDefaultPalette[4]);
  SetTextColour(6);
  Locate(1, 1);
  PrintText("-");  // a bar across the middle of the cell
  SetTextColour(1 + 8);
  Locate(1, 3);
  PrintText(" ");
  ComposeFrame(TheMachine(), 0, frame_);
  int lit = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) lit += frame_.pixels[PixelIndex(x, y)] == 0xFFFFFF00u;
  }
  EXPECT_GT(lit, 0);
  EXPECT_EQ(frame_.pixels[PixelIndex(0, 0)], green);         // unlit: the graphics show
  EXPECT_EQ(frame_.pixels[PixelIndex(12, 0)], green);        // a blank cell shows the graphics
  EXPECT_EQ(frame_.pixels[PixelIndex(20, 8)], 0xFF0000FFu);  // a reverse blank is a blue block
}

TEST_F(FrameTest, ThePointerIsDrawnOnlyWhileShown) {
  Mouse::MouseReset();
  PointerDriverMoveTo(300, 200);
  EXPECT_EQ(At(301, 202), 0xFF000000u);
  Mouse::MouseShow();
  EXPECT_EQ(At(301, 202), 0xFFFFFFFFu);  // the arrow's white inside
  EXPECT_EQ(At(300, 200), 0xFF000000u);  // its black tip
  Mouse::MouseHide();
  EXPECT_EQ(At(301, 202), 0xFF000000u);
}

TEST_F(FrameTest, TheTextCellPointerMarksTheCellUnderIt) {
  Mouse::MouseReset();
  Mouse::MouseTextMode(true);
  Mouse::MouseShow();
  PointerDriverMoveTo(8 * 10 + 3, 16 * 4 + 5);
  ComposeFrame(TheMachine(), 0, frame_);
  EXPECT_EQ(frame_.pixels[PixelIndex(80, 64)], 0xFFFF00FFu);
  EXPECT_EQ(frame_.pixels[PixelIndex(88, 64)], 0xFF000000u);
}

}  // namespace
}  // namespace bittiler
