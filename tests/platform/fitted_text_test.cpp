#include "platform/fitted_text.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"

namespace bittiler {
namespace {

struct ShortenCase {
  const char* path;
  int cells;
  const char* shown;
};

TEST(FittedTextTest, PathsAreShortenedFromTheLeftKeepingTheFileName) {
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

TEST(FittedTextTest, TheCutMarkIsOneShiftJisCharacter) {
  EXPECT_EQ(ShiftJisLength(kCutMark), 2);
  EXPECT_EQ(ShiftJisToUtf8(Utf8ToShiftJis(kCutMark)), kCutMark);
}

}  // namespace
}  // namespace bittiler
