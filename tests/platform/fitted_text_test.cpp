/*
 * Checks how text is fitted into a given number of character cells, by shortening a path from the
 * left or by wrapping a message into rows. Expected strings fix where the cut falls, and
 * ShiftJisLength confirms the width, since a character takes as many cells as it has Shift JIS
 * bytes.
 */
#include "platform/fitted_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/encoding.h"

namespace bittiler {
namespace {

struct ShortenCase {
  const char* path;
  int cells;
  const char* shown;
};

TEST(FittedTextTest, PathsAreShortenedFromTheLeftKeepingTheFileName) {
  // The cut mark takes two cells, so the form that keeps the pictures directory needs 3 + 2 + 1 +
  // 8 + 1 + 9 = 24. At 23 that directory is dropped whole, which leaves 15 cells. At 11 just the
  // mark and the file name fit, and below that the name itself loses characters from the left.
  const ShortenCase cases[] = {
      {"A:\\CAT16.GRA", 21, "A:\\CAT16.GRA"},  // fits: whole
      {"A:\\home\\me\\pictures\\CAT16.GRA", 24, "A:\\…\\pictures\\CAT16.GRA"},
      {"A:\\home\\me\\pictures\\CAT16.GRA", 23, "A:\\…\\CAT16.GRA"},
      {"A:\\home\\me\\pictures\\CAT16.GRA", 16, "A:\\…\\CAT16.GRA"},
      {"A:\\home\\me\\pictures\\CAT16.GRA", 11, "…CAT16.GRA"},
      {"A:\\home\\me\\pictures\\CAT16.GRA", 7, "…6.GRA"},
      {"A:\\home\\ねこの絵\\CAT16.GRA", 24, "A:\\…\\ねこの絵\\CAT16.GRA"},
      {"A:\\home\\ねこの絵\\CAT16.GRA", 23, "A:\\…\\CAT16.GRA"},
      {"averyveryverylongname16.GRA", 13, "…gname16.GRA"},
      {"ねこねこねこねこ.GRA", 9, "…こ.GRA"},  // a double-width character is never cut in half
  };
  for (const ShortenCase& c : cases) {
    const std::string shown = ShortenFromLeft(c.path, c.cells);
    EXPECT_EQ(shown, c.shown) << c.path << " in " << c.cells;
    EXPECT_LE(ShiftJisLength(shown), c.cells) << c.path;
  }
}

TEST(FittedTextTest, TextsWrapAfterABlankOrBeforeAParenthesisElseWhereTheRowIsFull) {
  // The blank at a break is dropped from both rows. The path message is 18 + 8 = 26 cells wide, so
  // it breaks before the parenthesis; the disk message has no earlier place to break and fills its
  // first row with 12 double-width characters.
  const struct {
    const char* text;
    int cells;
    std::vector<std::string> rows;
  } cases[] = {
      {"File not found(ERR=53)", 24, {"File not found(ERR=53)"}},
      {"File or disk is write-protected(ERR=70)",
       24,
       {"File or disk is", "write-protected(ERR=70)"}},
      {"パス名が不適切です(ERR=75)", 24, {"パス名が不適切です", "(ERR=75)"}},
      {"ディスクに書き込むスペースがありません(ERR=61)",
       24,
       {"ディスクに書き込むスペー", "スがありません(ERR=61)"}},
      {"ｶﾅとかな", 5, {"ｶﾅと", "かな"}},  // a double-width character is never cut in half
      {"abcdefgh", 3, {"abc", "def", "gh"}},
  };
  for (const auto& c : cases) {
    const auto rows = WrapToCells(c.text, c.cells);
    EXPECT_EQ(rows, c.rows) << c.text;
    for (const std::string& row : rows) EXPECT_LE(ShiftJisLength(row), c.cells) << c.text;
  }
}

TEST(FittedTextTest, TheCutMarkIsOneShiftJisCharacter) {
  EXPECT_EQ(ShiftJisLength(kCutMark), 2);
  // Two question marks would also be two bytes long; the round trip rules that out.
  EXPECT_EQ(ShiftJisToUtf8(Utf8ToShiftJis(kCutMark)), kCutMark);
}

}  // namespace
}  // namespace bittiler
