#include "formats/picture_colours.h"

#include <gtest/gtest.h>

#include "platform/display.h"

namespace bittiler {
namespace {

TEST(PictureColours, EntriesAreTheDefaultPaletteLevelsTimesSeventeen) {
  // The word is green, red, blue; a few entries named outright guard the order of the nibbles.
  EXPECT_EQ(PaletteRgb(0), (Rgb{0x00, 0x00, 0x00}));
  EXPECT_EQ(PaletteRgb(1), (Rgb{0x00, 0x00, 0xFF}));  // blue
  EXPECT_EQ(PaletteRgb(2), (Rgb{0xFF, 0x00, 0x00}));  // red
  EXPECT_EQ(PaletteRgb(4), (Rgb{0x00, 0xFF, 0x00}));  // green
  EXPECT_EQ(PaletteRgb(8), (Rgb{0x77, 0x77, 0x77}));
  EXPECT_EQ(PaletteRgb(12), (Rgb{0x00, 0xAA, 0x00}));
  for (int i = 0; i < kPictureColours; ++i) {
    const unsigned value = kDefaultPalette[i];
    EXPECT_EQ(PaletteRgb(i), (Rgb{static_cast<std::uint8_t>((value >> 4 & 15) * 17),
                                  static_cast<std::uint8_t>((value >> 8 & 15) * 17),
                                  static_cast<std::uint8_t>((value & 15) * 17)}))
        << "entry " << i;
  }
}

TEST(PictureColours, ExactColourFindsEveryEntryAndNothingElse) {
  for (int i = 0; i < kPictureColours; ++i) {
    EXPECT_EQ(ExactColour(PaletteRgb(i)), i);
    EXPECT_EQ(NearestColour(PaletteRgb(i)), i);
  }
  EXPECT_EQ(ExactColour(Rgb{0x00, 0x00, 0xFE}), std::nullopt);
  EXPECT_EQ(ExactColour(Rgb{0x78, 0x77, 0x77}), std::nullopt);
}

TEST(PictureColours, NearestTakesTheSmallestSquaredDistanceAndTheLowerNumberOnATie) {
  const struct {
    Rgb colour;
    int nearest;
  } cases[] = {
      {{0x10, 0x10, 0x10}, 0},   // near black
      {{0x80, 0x80, 0x80}, 8},   // grey 0x77 beats 0xAA
      {{0x99, 0x99, 0x99}, 15},  // 0xAA grey
      {{0xF0, 0x20, 0x20}, 2},   // red
      {{0x00, 0x00, 0xD6}, 1},   // blue 0xFF is 41 away, dark blue 0xAA 44
      {{0x00, 0x00, 0xD4}, 9},   // and here dark blue is 42 away against 43
      // Halfway between black and dark blue: equal distances, the lower number wins.
      {{0x00, 0x00, 0x55}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestColour(c.colour), c.nearest)
        << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
  }
}

TEST(PictureColours, RgbaPixelsBecomeColourNumbersOrTheFirstStrayOneIsNamed) {
  const Rgb red = PaletteRgb(2), grey = PaletteRgb(8);
  const std::vector<std::uint8_t> rgba = {
      red.r,  red.g,  red.b,  255,  // colour 2
      9,      9,      9,      0,    // transparent: colour 0, whatever its colour
      grey.r, grey.g, grey.b, 128,  // alpha other than 0 is ignored
      0x70,   0x78,   0x77,   255,  // off the palette, nearest is grey
  };
  PictureColours picture;
  std::string error;
  ASSERT_TRUE(ColoursFromRgba(2, rgba, ColourMatch::Nearest, picture, error));
  EXPECT_EQ(picture.colours, (std::vector<std::uint8_t>{2, 0, 8, 8}));
  EXPECT_EQ(picture.moved, 1u);

  EXPECT_FALSE(ColoursFromRgba(2, rgba, ColourMatch::Exact, picture, error));
  EXPECT_EQ(error, "pixel (1, 1) is #707877, not one of the 16 colours");
}

}  // namespace
}  // namespace bittiler
