/*
 * Composes a contact sheet from pictures and placeholders. LayOut measures every entry to find one
 * cell size that fits them all, and ComposeSheet checks the total size, allocates the sheet and
 * draws each entry into its cell. Measuring and drawing both pass names and notes through
 * LabelText, which is what makes the labels fit; a change to the vertical spacing has to be made
 * in both methods.
 */
#include "gra/sheet.h"

#include <algorithm>

#include "gra/error.h"
#include "gra/label_font.h"
#include "platform/encoding.h"

namespace bittiler::gra {
namespace {

// 64M pixels is 192 MB of RGB: beyond that a sheet is a mistake, not a wish.
constexpr long long kLargestSheetPixels = 64LL << 20;

void DrawPicture(RgbImage& sheet, const IndexedPicture& picture, int left, int top, int scale) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t pixel = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
      // A picture's own palette wins over the default one. The mask keeps the index within the 16
      // entries.
      const Rgb colour =
          picture.palette ? PaletteWordRgb((*picture.palette)[pixel & 15]) : PaletteRgb(pixel);
      // Each pixel becomes a square of scale by scale, so pixel 3 at scale 2 covers columns 6 and
      // 7 from the left edge.
      sheet.Fill(left + x * scale, top + y * scale, scale, scale, colour);
    }
  }
}

void DrawPlaceholder(RgbImage& sheet, int left, int top, int width, int height) {
  for (int x = 0; x < width; ++x) {
    sheet.Set(left + x, top, kPlaceholderColour);
    sheet.Set(left + x, top + height - 1, kPlaceholderColour);
  }
  for (int y = 0; y < height; ++y) {
    sheet.Set(left, top + y, kPlaceholderColour);
    sheet.Set(left + width - 1, top + y, kPlaceholderColour);
    // The column of the falling diagonal in this row; the other diagonal mirrors it. In a box 33
    // wide and 17 high, row 8 gives 8 * 32 / 16 = 16, the middle, where the two cross. A height of
    // 1 would divide by zero.
    const int across = height > 1 ? y * (width - 1) / (height - 1) : 0;
    sheet.Set(left + across, top + y, kPlaceholderColour);
    sheet.Set(left + width - 1 - across, top + y, kPlaceholderColour);
  }
}

void DrawCentred(RgbImage& sheet, const std::string& text, int cell_left, int cell_width, int top) {
  DrawText(sheet, cell_left + (cell_width - TextWidth(text)) / 2, top, text, kLabelColour);
}

}  // namespace

std::string LabelText(const std::string& name) {
  // Length is counted in Shift-JIS, where a full-width character takes two bytes and a half-width
  // one a single byte.
  const std::string sjis = Utf8ToShiftJis(name);
  constexpr auto kLongest = static_cast<std::size_t>(kLongestLabel);
  if (sjis.size() <= kLongest) return name;
  // Cut between characters, never inside a full-width one.
  std::size_t keep = 0;
  while (keep < sjis.size()) {
    // A lead byte at the very end has no partner and counts as one byte, which keeps the cut
    // inside the string.
    const bool pair =
        IsShiftJisLeadByte(static_cast<std::uint8_t>(sjis[keep])) && keep + 1 < sjis.size();
    const std::size_t next = keep + (pair ? 2 : 1);
    // Three bytes are held back for the dots, leaving 17. Eleven full-width characters (22 bytes)
    // are cut to eight, as a ninth would reach 18.
    if (next > kLongest - 3) break;
    keep = next;
  }
  return ShiftJisToUtf8(std::string_view(sjis).substr(0, keep)) + "...";
}

CellGeometry LayOut(std::span<const SheetEntry> entries, int scale, int columns) {
  if (entries.empty()) throw GraError("no pictures for the sheet");
  CellGeometry g;
  const int count = static_cast<int>(entries.size());
  // Never more columns than entries: five entries with no choice made give five columns, not
  // eight. The empty case was refused above, so the division below cannot be by zero.
  g.columns = std::min(count, columns > 0 ? columns : kDefaultColumns);
  // Rounds up, so 17 entries in 8 columns take 3 rows.
  g.rows = (count + g.columns - 1) / g.columns;
  int picture_width = 0, picture_height = 0, label_width = 0;
  bool placeholders = false;
  for (const SheetEntry& entry : entries) {
    if (entry.picture) {
      picture_width = std::max(picture_width, entry.picture->width);
      picture_height = std::max(picture_height, entry.picture->height);
    } else {
      placeholders = true;
      label_width = std::max(label_width, TextWidth(LabelText(entry.note)));
    }
    label_width = std::max(label_width, TextWidth(LabelText(entry.name)));
  }
  // A sheet of nothing but placeholders still needs room for a picture.
  if (picture_width == 0) picture_width = picture_height = 16;
  g.area_width = picture_width * scale;
  g.area_height = picture_height * scale;
  // One placeholder is enough to give every cell a second line for the note, because all cells are
  // of equal size.
  const int lines = placeholders ? 2 : 1;
  g.width = std::max(g.area_width, label_width) + 2 * kCellPadding;
  // For pictures 16 high at scale 2 and one line of text this is 4 + 32 + 3 + 4 = 43 plus the
  // glyph height.
  g.height = kCellPadding + g.area_height + kLabelGap + lines * kGlyphHeight +
             (lines - 1) * kLineGap + kCellPadding;
  return g;
}

RgbImage ComposeSheet(std::span<const SheetEntry> entries, int scale, int columns) {
  const CellGeometry g = LayOut(entries, scale, columns);
  const long long width = static_cast<long long>(g.width) * g.columns;
  const long long height = static_cast<long long>(g.height) * g.rows;
  // The product is taken in 64 bits and tested before the image is allocated.
  if (width * height > kLargestSheetPixels) {
    throw GraError("the sheet would be " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels, too large; try fewer files or a smaller --scale");
  }
  RgbImage sheet(static_cast<int>(width), static_cast<int>(height), kSheetBackground);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SheetEntry& entry = entries[i];
    // Fills row by row: entry 10 in 8 columns goes to column 2 of row 1.
    const int left = static_cast<int>(i) % g.columns * g.width;
    const int top = static_cast<int>(i) / g.columns * g.height;
    const int area_top = top + kCellPadding;
    if (entry.picture) {
      // Bottom-aligned, so every label sits straight under its own picture.
      const int w = entry.picture->width * scale, h = entry.picture->height * scale;
      DrawPicture(sheet, *entry.picture, left + (g.width - w) / 2, area_top + g.area_height - h,
                  scale);
    } else {
      // A placeholder takes the whole picture area, the size of the largest width and height on
      // the sheet.
      DrawPlaceholder(sheet, left + (g.width - g.area_width) / 2, area_top, g.area_width,
                      g.area_height);
    }
    const int label_top = area_top + g.area_height + kLabelGap;
    DrawCentred(sheet, LabelText(entry.name), left, g.width, label_top);
    if (!entry.picture) {
      DrawCentred(sheet, LabelText(entry.note), left, g.width, label_top + kGlyphHeight + kLineGap);
    }
  }
  return sheet;
}

}  // namespace bittiler::gra
