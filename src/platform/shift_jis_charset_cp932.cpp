#include "platform/shift_jis_charset.h"

namespace bittiler::shift_jis_charset {

// CP932 rather than plain Shift_JIS: it maps the full-width forms (～, －, ￥) that the program's
// texts come with.
const char* IconvName() {
  return "CP932";
}

std::string ToCharset(std::string_view utf8) {
  return std::string(utf8);
}

std::string FromCharset(std::string utf8) {
  return utf8;
}

}  // namespace bittiler::shift_jis_charset
