#include "hosts/x11/window_text.h"

#include <gtest/gtest.h>

namespace bittiler {
namespace {

TEST(WindowTextTest, TheLegacyTitleIsLatin1WhereItCanBeAndUtf8Otherwise) {
  const struct {
    const char* utf8;
    bool latin1;
    std::string bytes;
  } cases[] = {
      {"bittiler", true, "bittiler"},
      {"*café16.GRA - bittiler", true,
       "*caf\xE9"
       "16.GRA - bittiler"},
      {"\xC2\xA0\xC3\xBF", true, "\xA0\xFF"},  // the first and last beyond ASCII
      {"ねこ16.GRA — bittiler", false, "ねこ16.GRA — bittiler"},
      {"x\xC4\x80", false, "x\xC4\x80"},  // U+0100, just beyond Latin-1
      {"\xC3", false, "\xC3"},            // cut off: passed on as it came
  };
  for (const auto& c : cases) {
    const LegacyTitle title = LegacyTitleOf(c.utf8);
    EXPECT_EQ(title.latin1, c.latin1) << c.utf8;
    EXPECT_EQ(title.bytes, c.bytes) << c.utf8;
  }
}

}  // namespace
}  // namespace bittiler
