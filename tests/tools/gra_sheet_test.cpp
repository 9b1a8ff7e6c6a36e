/*
 * Checks the contact sheet from its smallest part upwards: text widths and glyph drawing first,
 * then cell layout, then whole composed sheets. LabelAt draws the expected label again from the
 * glyph tables and compares it bit by bit, so the sheet tests can trust a label's place and shape
 * without a stored image. Expected positions are worked out from the layout constants and the
 * measured text, so they follow a change of padding. The last test covers the cutting of names and
 * the sheets that are refused.
 */
#include "gra/sheet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gra/error.h"
#include "gra/label_font.h"
#include "platform/encoding.h"
#include "platform/font.h"
#include "tools/gra_test_support.h"

namespace bittiler::gra {
namespace {

// Every pixel has the same colour, so a test can tell from single points where the picture begins
// and ends. It has no palette of its own, so its colours are the default ones.
IndexedPicture Flat(int side, std::uint8_t colour) {
  return IndexedPicture{side, side,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side, colour),
                        std::nullopt};
}

// Whether `text` is drawn at (x, y) exactly, bit by bit of the program's own glyphs, in the
// label colour: each Shift-JIS byte one 8-pixel column, a two-byte character one 16-dot glyph.
::testing::AssertionResult LabelAt(const RgbImage& image, int x, int y, const std::string& text) {
  // Names come in as UTF-8, but layout counts Shift-JIS bytes, one 8-pixel column each.
  const std::string sjis = Utf8ToShiftJis(text);
  for (std::size_t at = 0; at < sjis.size(); ++at) {
    const auto lead = static_cast<std::uint8_t>(sjis[at]);
    const bool full = IsShiftJisLeadByte(lead);
    // The two bytes are joined, lead byte high, and turned into the JIS code by which the
    // full-width glyphs are looked up.
    const std::uint16_t* full_rows =
        full ? FullWidthGlyph(ShiftJisToJis(
                   static_cast<std::uint16_t>(lead << 8 | static_cast<std::uint8_t>(sjis[at + 1]))))
             : nullptr;
    const int columns = full ? 16 : 8;
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < columns; ++column) {
        // The leftmost dot is the highest bit: bit 15 of a full-width row, bit 7 of a half-width
        // one.
        const bool ink = full ? (full_rows[row] >> (15 - column)) & 1
                              : (HalfWidthGlyph(lead)[row] >> (7 - column)) & 1;
        // The byte index serves as the column number, so a two-byte character moves the next one
        // 16 pixels on.
        const int px = x + static_cast<int>(at) * kColumnWidth + column, py = y + row;
        // Fails on missing ink and on stray ink alike, so nothing else in the label colour may lie
        // in the text's box.
        if ((image.At(px, py) == kLabelColour) != ink) {
          return ::testing::AssertionFailure() << "'" << text << "' differs at " << px << "," << py;
        }
      }
    }
    // Steps over the second byte, which would otherwise be read as a character of its own.
    if (full) ++at;
  }
  return ::testing::AssertionSuccess();
}

TEST(GraLabelFont, NamesAreMeasuredInShiftJisColumns) {
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth("A"), 8);
  // Seven characters of 8 pixels.
  EXPECT_EQ(TextWidth("CAT.GRA"), 56);
  EXPECT_EQ(TextWidth("\xE3\x81\xAD\xE3\x81\x93.GRA"), 64);  // ねこ.GRA: two 16-dot glyphs
  EXPECT_EQ(TextWidth("\xEF\xBD\xB6"), 8);                   // ｶ, half-width katakana
  EXPECT_EQ(TextWidth("\xF0\x9F\x90\xB1"), 8);               // 🐱 has no Shift-JIS: "?"
}

TEST(GraLabelFont, JapaneseNamesAreDrawnInTheProgramsGlyphs) {
  const std::string name = "\xE7\x8C\xAB\xE3\x81\xAD\xEF\xBD\xB6.GRA";  // 猫ねｶ.GRA
  // Nine columns make 72 pixels; the 4 more leave a margin of 2 on each side.
  RgbImage image(TextWidth(name) + 4, kGlyphHeight + 4, Rgb{});
  DrawText(image, 2, 2, name, kLabelColour);
  EXPECT_TRUE(LabelAt(image, 2, 2, name));
  RgbImage unknown(image.width, image.height, Rgb{});
  // Also nine columns wide, so this shows that LabelAt tells real glyphs from question marks of
  // the same width.
  DrawText(unknown, 2, 2, "?????.GRA", kLabelColour);
  EXPECT_FALSE(LabelAt(unknown, 2, 2, name)) << "drawn as question marks";
}

TEST(GraLabelFont, DrawingClipsAtTheImageEdges) {
  RgbImage whole(32, 32, Rgb{});
  DrawText(whole, 8, 8, "W\xE7\x8C\xAB", kLabelColour);  // W猫
  RgbImage clipped(20, 20, Rgb{});
  // Drawn 12 pixels further up and left than in the whole image, hence the + 12 below. The first 4
  // columns and rows of the text fall outside and must be dropped without moving the rest.
  DrawText(clipped, -4, -4, "W\xE7\x8C\xAB", kLabelColour);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x)
      EXPECT_EQ(clipped.At(x, y), whole.At(x + 12, y + 12)) << x << "," << y;
  }
}

TEST(GraSheet, PicturesSitBottomCentredInEqualCellsOverTheirNames) {
  const std::vector<SheetEntry> entries = {
      {"A.GRA", Flat(16, 2), ""}, {"BIG.GRA", Flat(32, 12), ""}, {"C.GRA", Flat(16, 9), ""}};
  const int scale = 2;
  const CellGeometry g = LayOut(entries, scale, 2);
  EXPECT_EQ(g.columns, 2);
  EXPECT_EQ(g.rows, 2);
  // The widest picture sets the area for every cell: 32 pixels at scale 2.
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
    // Pictures stand on a common base line: the 16-pixel ones are 32 high at this scale and so
    // start 32 pixels below the top of the 64-pixel area.
    const int x = left + (g.width - side) / 2, y = top + kCellPadding + g.area_height - side;
    const Rgb colour = PaletteRgb(entries[i].picture->pixels[0]);
    EXPECT_EQ(sheet.At(x, y), colour);
    EXPECT_EQ(sheet.At(x + side - 1, y + side - 1), colour);
    // The points just outside the corners must be background, which pins the picture's edges to
    // the pixel.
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
  // No column count is given here, and the two entries end up side by side.
  const CellGeometry g = LayOut(entries, 1, 0);
  EXPECT_EQ(g.columns, 2);
  EXPECT_EQ(g.width, TextWidth("GOOD.GRA") + 2 * kCellPadding);  // the label is wider than 16
  // Only the second entry has a note, but every cell gets room for two lines of text, as all cells
  // are equal.
  EXPECT_EQ(g.height, kCellPadding + 16 + kLabelGap + 2 * kGlyphHeight + kLineGap + kCellPadding);
  const RgbImage sheet = ComposeSheet(entries, 1, 0);
  const int x = g.width + (g.width - 16) / 2, y = kCellPadding;
  // The four corners and a point on a diagonal of the 16 x 16 placeholder; (7, 1), checked next,
  // is on neither the frame nor the cross.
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
  // The limit is 20 columns, dots included: 17 characters are kept and "..." added.
  EXPECT_EQ(LabelText("A_NAME_OF_TWENTY_SIX_CHARS"), "A_NAME_OF_TWENTY_...");
  // Nine full-width characters and ".GRA" are 22 bytes: the cut falls between characters.
  const std::string cat = "\xE7\x8C\xAB";  // 猫
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += cat;
  // Eight characters take 16 columns and the dots 3, making 19; a ninth character would make 21.
  EXPECT_EQ(LabelText(nine + ".GRA"), cat + cat + cat + cat + cat + cat + cat + cat + "...");
  // 19 columns, though 21 bytes in UTF-8: the limit counts Shift-JIS columns, so this name stays
  // whole.
  EXPECT_EQ(LabelText(cat + cat + "ABCDEFGHIJKLMNO"), cat + cat + "ABCDEFGHIJKLMNO");
  EXPECT_THROW(ComposeSheet({}, 1, 0), GraError);
  // 64 pixels at scale 16 are 1024, and the padding makes 1032 a cell, so one row of 200 would be
  // 206400 pixels wide.
  const std::vector<SheetEntry> many(200, SheetEntry{"X.GRA", Flat(64, 1), ""});
  EXPECT_THROW(ComposeSheet(many, 16, 200), GraError);  // 200 cells 1032 wide in one row
}

}  // namespace
}  // namespace bittiler::gra
