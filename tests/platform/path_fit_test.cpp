/*
 * Checks how a long path is shortened to a number of text cells. Folders are dropped from the left
 * and replaced by an ellipsis, then the drive goes, and last the start of the file name. Widths
 * are counted in Shift-JIS cells, where the ellipsis and a kana take two each.
 */
#include "platform/path_fit.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"

namespace bittiler {
namespace {

TEST(PathFitTest, CutsFromTheLeftKeepingDriveAndFileName) {
  struct Case {
    const char* path;
    int cells;
    const char* shown;
  };
  // With one folder kept, the width is 3 + 2 + 1 + 11 + 1 + 9 = 27 cells, so a limit of 26 drops
  // that folder too.
  const Case cases[] = {
      {"A:\\PICS\\CAT16.GRA", 30, "A:\\PICS\\CAT16.GRA"},  // fits: as it is
      {"A:\\home\\me\\my pictures\\CAT16.GRA", 27, "A:\\…\\my pictures\\CAT16.GRA"},
      {"A:\\home\\me\\my pictures\\CAT16.GRA", 26, "A:\\…\\CAT16.GRA"},
      {"A:\\home\\me\\my pictures\\CAT16.GRA", 20, "A:\\…\\CAT16.GRA"},
      {"A:\\home\\me\\my pictures\\CAT16.GRA", 11, "…CAT16.GRA"},  // no room for the drive
      {"A:\\home\\me\\a-very-long-picture-name.GRA", 14, "…ure-name.GRA"},
      {"A:\\home\\ねこの絵\\CAT16.GRA", 24, "A:\\…\\ねこの絵\\CAT16.GRA"},
      {"A:\\home\\ねこの絵\\CAT16.GRA", 15, "A:\\…\\CAT16.GRA"},
  };
  for (const Case& c : cases) {
    const std::string shown = FitPathFromLeft(c.path, c.cells);
    EXPECT_EQ(shown, c.shown) << c.path << " in " << c.cells;
    EXPECT_LE(ShiftJisLength(shown), c.cells) << c.path << " in " << c.cells;
  }
}

TEST(PathFitTest, NeverCutsInsideAFullWidthCharacter) {
  const std::string path = "A:\\ねこねこねこねこ";
  // The path is 3 + 8 * 2 = 19 cells wide, so the limits run from less than one ellipsis up to an
  // exact fit.
  for (int cells = 1; cells < 20; ++cells) {
    const std::string shown = FitPathFromLeft(path, cells);
    EXPECT_LE(ShiftJisLength(shown), cells);
    EXPECT_EQ(Utf8ToShiftJis(shown).find('?'), std::string::npos) << cells;
  }
}

}  // namespace
}  // namespace bittiler
