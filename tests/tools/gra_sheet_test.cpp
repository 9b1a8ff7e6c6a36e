#include "gra/sheet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gra/error.h"
#include "gra/label_font.h"
#include "tools/gra_test_support.h"

namespace bittiler::gra {
namespace {

Picture Flat(int side, std::uint8_t colour) {
  return Picture{side, side,
                 std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side, colour)};
}

// Whether `text` is drawn at (x, y) exactly, glyph bit by glyph bit, in the label colour.
::testing::AssertionResult LabelAt(const RgbImage& image, int x, int y, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& rows = Glyph(text[i]);
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        const int px = x + static_cast<int>(i) * kGlyphAdvance + column, py = y + row;
        const bool ink = rows[row] & (0x10 >> column);
        if ((image.At(px, py) == kLabelColour) != ink) {
          return ::testing::AssertionFailure() << "'" << text << "' differs at " << px << "," << py;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(GraLabelFont, EveryPrintableCharacterHasItsOwnGlyph) {
  std::set<std::array<std::uint8_t, kGlyphHeight>> seen;
  for (char c = ' '; c <= '~'; ++c) {
    const auto& glyph = Glyph(c);
    bool ink = false;
    for (const auto row : glyph) {
      EXPECT_EQ(row & ~0x1F, 0) << "'" << c << "' is wider than 5";
      ink = ink || row != 0;
    }
    EXPECT_EQ(ink, c != ' ') << "'" << c << "'";
    EXPECT_TRUE(seen.insert(glyph).second) << "'" << c << "' looks like another character";
  }
  EXPECT_EQ(&Glyph('\x01'), &Glyph('?'));
  EXPECT_EQ(&Glyph('\xE7'), &Glyph('?'));
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth("A"), 5);
  EXPECT_EQ(TextWidth("CAT.GRA"), 41);
}

TEST(GraLabelFont, DrawingClipsAtTheImageEdges) {
  RgbImage image(4, 4, Rgb{});
  // Row 3 of 'W' is #.#.#: from x = -3 the image sees its last two columns, the gap, and the
  // first column of the next 'W'.
  DrawText(image, -3, -3, "WW", kLabelColour);
  EXPECT_EQ(image.At(0, 0), Rgb{});
  EXPECT_EQ(image.At(1, 0), kLabelColour);
  EXPECT_EQ(image.At(2, 0), Rgb{});
  EXPECT_EQ(image.At(3, 0), kLabelColour);
  DrawText(image, 3, 3, "W", kLabelColour);  // one pixel of it lies on the image
  EXPECT_EQ(image.At(3, 3), kLabelColour);
}

TEST(GraSheet, PicturesSitBottomCentredInEqualCellsOverTheirNames) {
  const std::vector<SheetEntry> entries = {
      {"A.GRA", Flat(16, 2), ""}, {"BIG.GRA", Flat(32, 12), ""}, {"C.GRA", Flat(16, 9), ""}};
  const int scale = 2;
  const CellGeometry g = LayOut(entries, scale, 2);
  EXPECT_EQ(g.columns, 2);
  EXPECT_EQ(g.rows, 2);
  EXPECT_EQ(g.area_width, 64);
  EXPECT_EQ(g.width, 64 + 2 * kCellPadding);
  EXPECT_EQ(g.height, kCellPadding + 64 + kLabelGap + kGlyphHeight + kCellPadding);

  const RgbImage sheet = ComposeSheet(entries, scale, 2);
  ASSERT_EQ(sheet.width, 2 * g.width);
  ASSERT_EQ(sheet.height, 2 * g.height);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i].name);
    const int left = static_cast<int>(i % 2) * g.width, top = static_cast<int>(i / 2) * g.height;
    const int side = entries[i].picture->width * scale;
    const int x = left + (g.width - side) / 2, y = top + kCellPadding + g.area_height - side;
    const Rgb colour = PaletteRgb(entries[i].picture->colours[0]);
    EXPECT_EQ(sheet.At(x, y), colour);
    EXPECT_EQ(sheet.At(x + side - 1, y + side - 1), colour);
    EXPECT_EQ(sheet.At(x - 1, y), kSheetBackground);
    EXPECT_EQ(sheet.At(x, y - 1), kSheetBackground);
    EXPECT_EQ(sheet.At(x + side, y + side - 1), kSheetBackground);
    const int label_x = left + (g.width - TextWidth(entries[i].name)) / 2;
    EXPECT_TRUE(LabelAt(sheet, label_x, y + side + kLabelGap, entries[i].name));
  }
  EXPECT_EQ(sheet.At(g.width + 1, g.height + 1), kSheetBackground);  // the empty fourth cell
}

TEST(GraSheet, UnusablePicturesGetACrossedPlaceholderWithANote) {
  const std::vector<SheetEntry> entries = {{"GOOD.GRA", Flat(16, 4), ""},
                                           {"BAD.GRA", std::nullopt, "invalid"}};
  const CellGeometry g = LayOut(entries, 1, 0);
  EXPECT_EQ(g.columns, 2);
  EXPECT_EQ(g.width, TextWidth("GOOD.GRA") + 2 * kCellPadding);  // the label is wider than 16
  EXPECT_EQ(g.height, kCellPadding + 16 + kLabelGap + 2 * kGlyphHeight + kLineGap + kCellPadding);
  const RgbImage sheet = ComposeSheet(entries, 1, 0);
  const int x = g.width + (g.width - 16) / 2, y = kCellPadding;
  for (const auto& [dx, dy] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}, {7, 7}}) {
    EXPECT_EQ(sheet.At(x + dx, y + dy), kPlaceholderColour) << dx << "," << dy;
  }
  EXPECT_EQ(sheet.At(x + 7, y + 1), kSheetBackground);
  const int label_y = y + 16 + kLabelGap;
  EXPECT_TRUE(LabelAt(sheet, g.width + (g.width - TextWidth("BAD.GRA")) / 2, label_y, "BAD.GRA"));
  EXPECT_TRUE(LabelAt(sheet, g.width + (g.width - TextWidth("invalid")) / 2,
                      label_y + kGlyphHeight + kLineGap, "invalid"));
}

TEST(GraSheet, LongNamesAreCutAndHugeOrEmptySheetsRefused) {
  EXPECT_EQ(LabelText("EXACTLY_TWENTY_CHARS"), "EXACTLY_TWENTY_CHARS");
  EXPECT_EQ(LabelText("A_NAME_OF_TWENTY_SIX_CHARS"), "A_NAME_OF_TWENTY_...");
  EXPECT_THROW(ComposeSheet({}, 1, 0), GraError);
  const std::vector<SheetEntry> many(200, SheetEntry{"X.GRA", Flat(64, 1), ""});
  EXPECT_THROW(ComposeSheet(many, 16, 200), GraError);  // 200 cells 1032 wide in one row
}

}  // namespace
}  // namespace bittiler::gra
