#include "hosts/common/title_locale.h"

#include <langinfo.h>

#include <clocale>
#include <string_view>

namespace bittiler {
namespace {

bool CharacterTypeIsUtf8() {
  return std::string_view(nl_langinfo(CODESET)) == "UTF-8";
}

}  // namespace

bool UseUtf8CharacterType() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && CharacterTypeIsUtf8()) return true;
  // Every glibc since 2.35 has C.UTF-8 built in.
  return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && CharacterTypeIsUtf8();
}

}  // namespace bittiler
