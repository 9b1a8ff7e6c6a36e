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

TEST(WindowTextTest, ADroppedUriListGivesTheLocalFilesOnly) {
  const std::string list =
      "# dragged from a file manager\r\n"
      "file:///home/me/cat16.GRA\r\n"
      "file:///home/me/two%20words%E3%81%AD.GRA\r\n"
      "file://localhost/tmp/a.png\r\n"
      "file://atelier/srv/b.GRA\r\n"
      "file://elsewhere/srv/c.GRA\r\n"
      "https://example.org/d.GRA\r\n"
      "file:/short/form.GRA\n"
      "file:///bad%2escape%2\r\n"
      "file:///nul%00byte\r\n"
      "file:relative.GRA\r\n"
      "\r\n"
      "file:///last-without-an-end";
  const std::vector<std::string> wanted = {
      "/home/me/cat16.GRA", "/home/me/two wordsね.GRA", "/tmp/a.png",
      "/srv/b.GRA",         "/short/form.GRA",          "/last-without-an-end",
  };
  EXPECT_EQ(LocalPathsOfUriList(list, "atelier"), wanted);
  EXPECT_TRUE(LocalPathsOfUriList("", "atelier").empty());
}

}  // namespace
}  // namespace bittiler
