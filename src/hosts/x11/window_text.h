// The texts an X window trades with the window manager and other programs, in the encodings
// the protocols fix rather than the C library's locale.
#pragma once

#include <string>
#include <string_view>

namespace bittiler {

// WM_NAME for tools that read only it: Latin-1 (type STRING) when every character of the
// UTF-8 title has one, otherwise the UTF-8 itself (type UTF8_STRING).
struct LegacyTitle {
  bool latin1 = true;
  std::string bytes;
};
LegacyTitle LegacyTitleOf(std::string_view utf8);

}  // namespace bittiler
