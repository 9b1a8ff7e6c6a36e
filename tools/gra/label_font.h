// Sheet labels in the program's own font, the Shinonome 16-dot glyphs: a name is drawn as the
// editor shows it, in Shift-JIS, 8 pixels a byte (so 16 for a full-width character).
#pragma once

#include <string_view>

#include "gra/raster.h"

namespace bittiler::gra {

inline constexpr int kGlyphHeight = 16;
inline constexpr int kColumnWidth = 8;  // one Shift-JIS byte

// A character Shift-JIS cannot hold is drawn as "?", as the editor does.
int TextWidth(std::string_view utf8);
void DrawText(RgbImage& image, int x, int y, std::string_view utf8, Rgb colour);

}  // namespace bittiler::gra
