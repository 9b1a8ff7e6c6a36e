// A 5 x 7 font of the printable ASCII characters for sheet labels; other bytes draw as '?'.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "gra/raster.h"

namespace bittiler::gra {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = kGlyphWidth + 1;

// Row by row, bit 4 the leftmost column.
const std::array<std::uint8_t, kGlyphHeight>& Glyph(char c);
int TextWidth(std::string_view text);  // without the gap after the last character
void DrawText(RgbImage& image, int x, int y, std::string_view text, Rgb colour);

}  // namespace bittiler::gra
