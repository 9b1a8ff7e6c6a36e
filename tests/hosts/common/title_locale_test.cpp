#include "hosts/common/title_locale.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace bittiler {
namespace {

// A window title is written in the character set of LC_CTYPE: whatever the environment says, the
// window hosts get UTF-8, or a title with "—" or a Japanese name in it would never show.
TEST(TitleLocaleTest, EveryLocaleGivesTheWindowHostsUtf8) {
  const char* const saved = std::getenv("LC_ALL");
  const std::string restore = saved != nullptr ? saved : "";
  for (const char* locale : {"", "C", "POSIX", "xx_YY.UTF-8", "C.UTF-8"}) {
    if (*locale == '\0') {
      unsetenv("LC_ALL");
    } else {
      setenv("LC_ALL", locale, 1);
    }
    EXPECT_TRUE(UseUtf8CharacterType()) << locale;
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8") << locale;
  }
  if (saved != nullptr) {
    setenv("LC_ALL", restore.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace bittiler
