/*
 * Draws into the fixture's machine through the display calls, then reads pixels back with GetPixel
 * or looks at the machine's palette. Drawing and reading both go to the active page, the first
 * argument of SetPages. The cases fix the edge rules: where a flood fill stops, what clipping
 * leaves on the screen, and what a read outside it returns.
 */
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

using DisplayTest = testing::MachineTest;

TEST_F(DisplayTest, FloodFillIsFourConnectedAndStopsOnlyAtTheBorder) {
  // A diamond of border pixels: its diagonal steps close it for a 4-connected fill.
  for (int i = 0; i <= 10; ++i) {
    PutPixel(100 + i, 90 + i, 12);
    PutPixel(100 - i, 90 + i, 12);
    PutPixel(100 + i, 110 - i, 12);
    PutPixel(100 - i, 110 - i, 12);
  }
  PutPixel(100, 100, 5);  // already the fill colour: the fill goes through it
  PutPixel(101, 100, 7);  // another colour: painted over
  // The seed comes first, then fill colour 5 and border colour 12. The tips of the diamond are
  // (100, 90), (110, 100), (100, 110) and (90, 100), so the checks below sit just inside or just
  // outside a tip.
  FloodFill(100, 95, 5, 12);
  EXPECT_EQ(GetPixel(100, 100), 5);
  EXPECT_EQ(GetPixel(101, 100), 5);
  EXPECT_EQ(GetPixel(100, 109), 5);
  EXPECT_EQ(GetPixel(100, 89), 0);  // outside the diamond
  EXPECT_EQ(GetPixel(89, 100), 0);
  EXPECT_EQ(GetPixel(100, 90), 12);  // the border itself
}

TEST_F(DisplayTest, FloodFillInTheBorderColourStillFillsTheWholeRegion) {
  DrawBox(10, 10, 20, 20, 12);
  // A painted pixel now looks just like border, so the fill must not mistake its own work for the
  // edge and leave part of the 9 by 9 inside unpainted.
  FloodFill(15, 15, 12, 12);
  for (int x = 11; x < 20; ++x) {
    for (int y = 11; y < 20; ++y) ASSERT_EQ(GetPixel(x, y), 12);
  }
  EXPECT_EQ(GetPixel(21, 15), 0);
}

TEST_F(DisplayTest, FloodFillFromABorderPixelOrOffScreenPaintsNothing) {
  DrawBox(10, 10, 20, 20, 12);
  FloodFill(10, 15, 3, 12);
  FloodFill(-1, 15, 3, 12);
  FloodFill(640, 15, 3, 12);
  EXPECT_EQ(GetPixel(15, 15), 0);
  EXPECT_EQ(GetPixel(0, 0), 0);
}

TEST_F(DisplayTest, DrawingIsClippedToTheScreen) {
  FillBox(0, 0, 640, 400, 3);
  EXPECT_EQ(GetPixel(639, 399), 3);
  DrawLine(-50, 200, 700, 200, 4);
  EXPECT_EQ(GetPixel(0, 200), 4);
  EXPECT_EQ(GetPixel(639, 200), 4);
  DrawBox(630, 390, 650, 410, 5);
  EXPECT_EQ(GetPixel(630, 395), 5);
  // A read off the screen gives -1, which cannot be confused with colour 0.
  EXPECT_EQ(GetPixel(-1, 0), -1);
  EXPECT_EQ(GetPixel(0, 400), -1);
  PutPixel(640, 0, 9);  // nothing off screen
}

TEST_F(DisplayTest, BoxesAndLinesTakeCornersInAnyOrder) {
  FillBox(30, 40, 20, 35, 6);
  EXPECT_EQ(GetPixel(20, 35), 6);
  EXPECT_EQ(GetPixel(30, 40), 6);
  EXPECT_EQ(GetPixel(31, 40), 0);
  DrawLine(50, 60, 40, 50, 2);
  EXPECT_EQ(GetPixel(45, 55), 2);
}

TEST_F(DisplayTest, PagesAreSeparateAndClearScreenBlanksTheActiveOne) {
  SetPages(0, 0);
  PutPixel(5, 5, 9);
  SetPages(1, 1);
  EXPECT_EQ(GetPixel(5, 5), 0);
  PutPixel(5, 5, 4);
  ClearScreen();
  EXPECT_EQ(GetPixel(5, 5), 0);
  SetPages(0, 1);
  EXPECT_EQ(GetPixel(5, 5), 9);
}

TEST_F(DisplayTest, PaletteEntriesChangeAndReset) {
  EXPECT_EQ(TheMachine().palette, kDefaultPalette);
  EXPECT_EQ(kDefaultPalette[2], 0x0F0);  // red: green * 256 + red * 16 + blue
  EXPECT_EQ(kDefaultPalette[12], 0xA00);
  // 1000 is 0x3E8: green 3, red 14, blue 8.
  SetPaletteEntry(8, 1000);
  EXPECT_EQ(TheMachine().palette[8], 1000);
  ResetPalette();
  EXPECT_EQ(TheMachine().palette, kDefaultPalette);
}

}  // namespace
}  // namespace bittiler
