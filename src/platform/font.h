// The Shinonome 16-dot glyphs, compiled into the program: 8 x 16 for single-byte codes (JIS X
// 0201: ASCII and half-width katakana), 16 x 16 for JIS X 0208, as the PC-98 character ROM.
#pragma once

#include <cstdint>

namespace bittiler {

// 16 rows, bit 7 the leftmost pixel. A code without a glyph gives a blank.
const std::uint8_t* HalfWidthGlyph(std::uint8_t code);
// 16 rows of 16 pixels, bit 15 the leftmost. A code without a glyph gives a blank.
const std::uint16_t* FullWidthGlyph(std::uint16_t jis);
bool HasFullWidthGlyph(std::uint16_t jis);

}  // namespace bittiler
