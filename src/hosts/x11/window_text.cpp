/*
 * Converts a UTF-8 title to Latin-1 bytes where possible, and reports which of the two it returns.
 */
#include "hosts/x11/window_text.h"

namespace bittiler {

LegacyTitle LegacyTitleOf(std::string_view utf8) {
  LegacyTitle title;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      title.bytes += static_cast<char>(byte);
    } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      // U+0080 to U+00FF: two bytes, 110000xx 10xxxxxx.
      title.bytes += static_cast<char>(((byte & 0x03) << 6) |
                                       (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      // Skips the second byte, already used: C3 A9 became 0xE9.
      ++i;
    } else {
      // Drops what was converted so far; the input goes back unchanged.
      return {false, std::string(utf8)};
    }
  }
  return title;
}

}  // namespace bittiler
