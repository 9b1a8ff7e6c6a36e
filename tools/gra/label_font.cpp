/*
 * Measures and draws labels by converting UTF-8 to Shift-JIS, so that width follows from the byte
 * count. DrawText moves x on by one column per byte, which keeps it in step with TextWidth.
 */
#include "gra/label_font.h"

#include <cstdint>
#include <string>

#include "platform/encoding.h"
#include "platform/font.h"

namespace bittiler::gra {

int TextWidth(std::string_view utf8) {
  return ShiftJisLength(utf8) * kColumnWidth;
}

void DrawText(RgbImage& image, int x, int y, std::string_view utf8, Rgb colour) {
  const std::string sjis = Utf8ToShiftJis(utf8);
  for (std::size_t at = 0; at < sjis.size(); ++at) {
    const auto lead = static_cast<std::uint8_t>(sjis[at]);
    // A lead byte with nothing after it is drawn as a half-width glyph, which keeps the trail byte
    // read inside the string.
    if (IsShiftJisLeadByte(lead) && at + 1 < sjis.size()) {
      const auto code =
          static_cast<std::uint16_t>(lead << 8 | static_cast<std::uint8_t>(sjis[++at]));
      const std::uint16_t* rows = FullWidthGlyph(ShiftJisToJis(code));
      for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < 2 * kColumnWidth; ++column) {
          // The top bit is the leftmost dot, so column 3 tests 0x1000. Clear bits leave the image
          // untouched.
          if (rows[row] & (0x8000 >> column)) image.Set(x + column, y + row, colour);
        }
      }
      x += 2 * kColumnWidth;
      continue;
    }
    const std::uint8_t* rows = HalfWidthGlyph(lead);
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kColumnWidth; ++column) {
        if (rows[row] & (0x80 >> column)) image.Set(x + column, y + row, colour);
      }
    }
    x += kColumnWidth;
  }
}

}  // namespace bittiler::gra
