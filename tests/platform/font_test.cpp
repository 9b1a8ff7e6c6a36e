/*
 * Checks the shapes in the fonts by unpacking bitmap rows into a Glyph and measuring its ink. Half
 * and Full do the unpacking for the 8 and 16 pixel widths, and the tests then count pixels,
 * compare halves or look at the edges of the cell. Mostly they test properties rather than exact
 * bitmaps, so a glyph can be redrawn as long as it keeps its direction, baseline, presence and
 * joins. Failures print the glyph as a picture.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace bittiler {
namespace {

// A glyph as a grid of booleans, so that the checks read the same for both widths.
struct Glyph {
  int width = 0;
  // Indexed by row first, then column. For a half-width glyph the columns from 8 up stay false,
  // and the measuring loops stop at width.
  bool pixels[16][16] = {};

  bool At(int x, int y) const { return pixels[y][x]; }
  int Count() const {
    int count = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < width; ++x) count += At(x, y);
    }
    return count;
  }
  bool ColumnHasInk(int x) const {
    for (int y = 0; y < 16; ++y) {
      if (At(x, y)) return true;
    }
    return false;
  }
  bool RowHasInk(int y) const {
    for (int x = 0; x < width; ++x) {
      if (At(x, y)) return true;
    }
    return false;
  }
  int RowInk(int y) const {
    int count = 0;
    for (int x = 0; x < width; ++x) count += At(x, y);
    return count;
  }
  int FullRows() const {
    int rows = 0;
    for (int y = 0; y < 16; ++y) rows += RowInk(y) == width;
    return rows;
  }
  // Pixels that differ from their mirror image across the middle of the ink.
  int Asymmetry() const {
    // These start values leave the range empty for a blank glyph, so the loop below does not run
    // and the result is 0.
    int left = width;
    int right = -1;
    for (int x = 0; x < width; ++x) {
      if (ColumnHasInk(x)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    int differences = 0;
    for (int y = 0; y < 16; ++y) {
      // With ink in columns 1 to 6, column 1 is compared with 6, 2 with 5 and 3 with 4. The loop
      // covers both sides, so one mismatched pair counts as 2; a limit of 2 therefore allows a
      // single stray pixel.
      for (int x = left; x <= right; ++x) differences += At(x, y) != At(left + right - x, y);
    }
    return differences;
  }
  std::string Picture() const {
    // The leading line break puts the first row under the message instead of behind it, so the
    // columns line up.
    std::string text = "\n";
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < width; ++x) text += At(x, y) ? '#' : '.';
      text += '\n';
    }
    return text;
  }
};

Glyph Half(std::uint8_t code) {
  Glyph glyph;
  glyph.width = 8;
  const std::uint8_t* rows = HalfWidthGlyph(code);
  for (int y = 0; y < 16; ++y) {
    // The highest bit of a row is the leftmost pixel: x = 0 reads bit 7 and x = 7 reads bit 0.
    for (int x = 0; x < 8; ++x) glyph.pixels[y][x] = (rows[y] >> (7 - x)) & 1;
  }
  return glyph;
}

Glyph Full(std::uint16_t jis) {
  Glyph glyph;
  glyph.width = 16;
  // Sixteen rows are read whatever the code is, so FullWidthGlyph must return a readable blank
  // glyph for codes the font lacks, not null.
  const std::uint16_t* rows = FullWidthGlyph(jis);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) glyph.pixels[y][x] = (rows[y] >> (15 - x)) & 1;
  }
  return glyph;
}

TEST(FontTest, PrintableSingleByteCodesHaveInkAndTheRestAreBlank) {
  for (int code = 0x20; code <= 0xFF; ++code) {
    // Besides the space, the codes that must be blank are 0x7F to 0xA0 and 0xE0 to 0xFF.
    const bool printable = (code >= 0x21 && code <= 0x7E) || (code >= 0xA1 && code <= 0xDF);
    const Glyph glyph = Half(static_cast<std::uint8_t>(code));
    EXPECT_EQ(glyph.Count() > 0, printable) << std::hex << code << glyph.Picture();
  }
}

TEST(FontTest, SymmetricLettersAreSymmetricAndUpright) {
  for (char letter : {'A', 'V', 'W', 'o', '8'}) {
    const Glyph glyph = Half(static_cast<std::uint8_t>(letter));
    EXPECT_LE(glyph.Asymmetry(), 2) << letter << glyph.Picture();
  }
  // 'A' widens downwards and 'V' narrows.
  const Glyph a = Half('A');
  const Glyph v = Half('V');
  int a_top = 0;
  while (!a.RowHasInk(a_top)) ++a_top;
  int v_top = 0;
  while (!v.RowHasInk(v_top)) ++v_top;
  // The first row with ink holds the narrow tip of the A or the two wide arms of the V; row 12 is
  // near the foot of the letter. A glyph stored upside down would fail both checks.
  EXPECT_LT(a.RowInk(a_top), a.RowInk(12)) << a.Picture();
  EXPECT_GT(v.RowInk(v_top), v.RowInk(12)) << v.Picture();
}

TEST(FontTest, LettersFaceTheRightWay) {
  // The stems of these letters are on the left; a flipped bit order would put them right.
  for (char letter : {'L', 'F', 'E', 'b', 'h'}) {
    const Glyph glyph = Half(static_cast<std::uint8_t>(letter));
    int left = 0;
    int right = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 4; ++x) left += glyph.At(x, y);
      for (int x = 4; x < 8; ++x) right += glyph.At(x, y);
    }
    // b and h have strokes on the right too, so the test asks only for more ink in columns 0 to 3
    // than in 4 to 7.
    EXPECT_GT(left, right) << letter << glyph.Picture();
  }
}

TEST(FontTest, DescendersGoBelowTheBaseline) {
  auto below_baseline = [](char letter) {
    const Glyph glyph = Half(static_cast<std::uint8_t>(letter));
    // The baseline is taken to be under row 13, so ink in row 14 or 15 counts as a descender.
    return glyph.RowHasInk(14) || glyph.RowHasInk(15);
  };
  for (char letter : {'g', 'p', 'q', 'y', 'j'}) EXPECT_TRUE(below_baseline(letter)) << letter;
  for (char letter : {'A', 'a', 'x', 'H', '0'}) EXPECT_FALSE(below_baseline(letter)) << letter;
  // Capitals start high up the cell, small letters lower.
  auto first_row = [](char letter) {
    const Glyph glyph = Half(static_cast<std::uint8_t>(letter));
    int y = 0;
    while (y < 16 && !glyph.RowHasInk(y)) ++y;
    // A blank glyph gives 16, one past the last row.
    return y;
  };
  EXPECT_LT(first_row('H'), first_row('x'));
}

TEST(FontTest, SingleByteCodesFollowJisX0201) {
  // 0x5C is the yen sign, upright and symmetric unlike a backslash, with a full crossbar.
  const Glyph yen = Half(0x5C);
  EXPECT_LE(yen.Asymmetry(), 2) << yen.Picture();
  int widest = 0;
  for (int y = 0; y < 16; ++y) widest = std::max(widest, yen.RowInk(y));
  // The crossbar must cover at least 5 of the 8 columns in a single row.
  EXPECT_GE(widest, 5) << yen.Picture();
  // 0x7E is the overline: all of its ink in the top rows.
  const Glyph overline = Half(0x7E);
  // Needed because a blank glyph would pass the loop below.
  EXPECT_GT(overline.Count(), 0);
  for (int y = 4; y < 16; ++y) EXPECT_FALSE(overline.RowHasInk(y)) << overline.Picture();
}

TEST(FontTest, PresenceFollowsJisX0208) {
  struct Case {
    std::uint16_t jis;
    bool present;
  };
  // The pairs straddle the ends of filled stretches: 0x2840 and 0x2841 for the ruled lines, 0x4F53
  // and 0x4F54 for the first kanji level, 0x7426 and 0x7427 for the second. The last five are not
  // JIS codes at all, as one of their bytes lies outside 0x21 to 0x7E.
  constexpr Case kCases[] = {
      {0x2121, true},  {0x2422, true},  {0x3021, true},  {0x3D44, true},  {0x4F53, true},
      {0x5021, true},  {0x7426, true},  {0x282C, true},  {0x2840, true},  {0x2841, false},
      {0x2921, false}, {0x2F7E, false}, {0x4F54, false}, {0x7427, false}, {0x7E7E, false},
      {0x0000, false}, {0x0041, false}, {0x2120, false}, {0x217F, false}, {0x7F21, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(HasFullWidthGlyph(c.jis), c.present) << std::hex << c.jis;
  }
  int present = 0;
  for (int row = 0x21; row <= 0x7E; ++row) {
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      // The presence flag adds 1 or 0, so the sum is the number of glyphs in the whole 94 by 94
      // grid.
      present += HasFullWidthGlyph(static_cast<std::uint16_t>(row << 8 | cell));
    }
  }
  // JIS X 0208:1990, all of it and nothing more.
  EXPECT_EQ(present, 6879);
}

TEST(FontTest, MissingFullWidthCodesAreBlank) {
  for (std::uint16_t jis : {0x0000, 0x2841, 0x2921, 0x7427, 0x7F7F, 0xFFFF}) {
    EXPECT_EQ(Full(static_cast<std::uint16_t>(jis)).Count(), 0) << std::hex << jis;
  }
  // The double-width space is blank too, although the font does have it; an empty bitmap alone
  // therefore does not mean a missing glyph, and HasFullWidthGlyph has to be asked.
  EXPECT_EQ(Full(0x2121).Count(), 0);
}

TEST(FontTest, FullWidthCharactersUseBothHalvesOfTheCell) {
  for (std::uint16_t jis : {0x2422, 0x3021, 0x3D44, 0x2341, 0x2576}) {
    const Glyph glyph = Full(jis);
    int left = 0;
    int right = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) left += glyph.At(x, y);
      for (int x = 8; x < 16; ++x) right += glyph.At(x, y);
    }
    EXPECT_GT(left, 0) << std::hex << jis << glyph.Picture();
    // A half-width shape left in one side of the wide cell would fail one of these two checks.
    EXPECT_GT(right, 0) << std::hex << jis << glyph.Picture();
  }
  // A dense kanji has far more ink than a kana.
  EXPECT_GT(Full(0x3D44).Count(), Full(0x2422).Count());
}

TEST(FontTest, StraightRuledLinesSpanTheCell) {
  // ─ and ━ run edge to edge so that neighbouring cells join up; ━ is the thicker.
  const Glyph thin = Full(0x2821);
  const Glyph thick = Full(0x282C);
  EXPECT_EQ(thin.FullRows(), 1) << thin.Picture();
  EXPECT_GT(thick.FullRows(), thin.FullRows()) << thick.Picture();
  // No ink may lie outside the full rows: with two full rows the count must be exactly 32.
  EXPECT_EQ(thick.Count(), thick.FullRows() * 16) << thick.Picture();
  // │ and ┃ likewise from top to bottom.
  for (std::uint16_t jis : {0x2822, 0x282D}) {
    const Glyph glyph = Full(jis);
    int full_columns = 0;
    for (int x = 0; x < 16; ++x) {
      int ink = 0;
      for (int y = 0; y < 16; ++y) ink += glyph.At(x, y);
      // A column is full when all 16 of its pixels are lit, the same rule as FullRows turned on
      // its side.
      full_columns += ink == 16;
    }
    EXPECT_GE(full_columns, 1) << std::hex << jis << glyph.Picture();
    EXPECT_EQ(glyph.Count(), full_columns * 16) << std::hex << jis << glyph.Picture();
  }
}

TEST(FontTest, RuledCornersReachTheEdgesTheyPointTo) {
  struct Corner {
    std::uint16_t jis;
    bool left, right, top, bottom;
  };
  // The flags name the cell edges an arm must touch. ┌ points right and down, so column 15 and row
  // 15 have ink while column 0 and row 0 stay empty; ink on a wrong edge would look like a branch
  // into the next cell.
  constexpr Corner kCorners[] = {
      {0x2823, false, true, false, true},  // ┌
      {0x2824, true, false, false, true},  // ┐
      {0x2825, true, false, true, false},  // ┘
      {0x2826, false, true, true, false},  // └
      {0x282E, false, true, false, true},  // ┏
      {0x282F, true, false, false, true},  // ┓
      {0x2830, true, false, true, false},  // ┛
      {0x2831, false, true, true, false},  // ┗
  };
  for (const Corner& corner : kCorners) {
    const Glyph glyph = Full(corner.jis);
    SCOPED_TRACE(::testing::Message() << std::hex << corner.jis << glyph.Picture());
    EXPECT_EQ(glyph.ColumnHasInk(0), corner.left);
    EXPECT_EQ(glyph.ColumnHasInk(15), corner.right);
    EXPECT_EQ(glyph.RowHasInk(0), corner.top);
    EXPECT_EQ(glyph.RowHasInk(15), corner.bottom);
  }
}

TEST(FontTest, RuledLinesMeetAtTheSameRow) {
  // The arm of ┏ lies on the rows of ━, or boxes would show steps.
  const Glyph corner = Full(0x282E);
  const Glyph line = Full(0x282C);
  for (int y = 0; y < 16; ++y) {
    // Column 15 is where the arm of the corner touches the cell to its right, so the rows have to
    // agree there exactly.
    EXPECT_EQ(corner.At(15, y), line.At(15, y)) << y << corner.Picture() << line.Picture();
  }
}

}  // namespace
}  // namespace bittiler
