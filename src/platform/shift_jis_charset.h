// Shift-JIS as the C library's iconv names it, and the text mended on its way in and out where
// that library's table differs from CP932 (what PC-98 software meant by Shift-JIS in practice).
// Two builds of it, picked by src/CMakeLists.txt: shift_jis_charset_cp932.cpp where iconv has
// CP932 (glibc), shift_jis_charset_jis.cpp where it has plain Shift_JIS only (emscripten).
#pragma once

#include <string>
#include <string_view>

namespace bittiler::shift_jis_charset {

const char* IconvName();
// UTF-8 as the charset takes it in, and the charset's UTF-8 back as the program's texts hold it.
std::string ToCharset(std::string_view utf8);
std::string FromCharset(std::string utf8);

}  // namespace bittiler::shift_jis_charset
