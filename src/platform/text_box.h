// Module Util, its text-box half: rectangles of text cells, the ruled outline of a dialog box, and
// the save and restore of the cells under a box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace bittiler::Util {

// NOLINTBEGIN(readability-identifier-naming): the original's records keep its field names.
struct TextRect {
  int Top = 0;
  int Left = 0;
  int Bottom = 0;
  int Right = 0;
};
// NOLINTEND(readability-identifier-naming)

// Corners in any order.
void MakeRect(TextRect& rect, int left, int top, int right, int bottom);
bool InRect(int column, int row, const TextRect& rect);  // borders included
// Words a save buffer for `rect` takes.
std::size_t RectBufSize(const TextRect& rect);

// Copy the cells of rows Top..Bottom, columns Left - 1 .. Right + 1, characters then attributes.
// Cells of that span that lie off the screen are left alone.
void SaveText(const TextRect& rect, std::span<std::uint16_t> buffer);
void RestoreText(const TextRect& rect, std::span<const std::uint16_t> buffer);

// A ruled outline in the current text colour, its inside blanked.
void DrawRuledBox(const TextRect& rect);

}  // namespace bittiler::Util
