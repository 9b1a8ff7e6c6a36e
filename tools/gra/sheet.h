// A contact sheet: pictures in a grid of equal cells, each labelled underneath with its name.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "gra/conversion.h"
#include "gra/raster.h"

namespace bittiler::gra {

inline constexpr Rgb kSheetBackground{0x33, 0x33, 0x33};  // no palette colour, so edges show
inline constexpr Rgb kLabelColour{0xFF, 0xFF, 0xFF};
inline constexpr Rgb kPlaceholderColour{0xFF, 0x55, 0x55};
inline constexpr int kCellPadding = 4;
inline constexpr int kLabelGap = 3;  // between a picture and its label
inline constexpr int kLineGap = 2;
inline constexpr int kLongestLabel = 20;  // Shift-JIS bytes; longer names are cut to end in "..."
inline constexpr int kDefaultColumns = 8;

struct SheetEntry {
  std::string name;
  std::optional<IndexedPicture> picture;  // none: a crossed-out placeholder
  std::string note;                       // under the name of a placeholder, e.g. "invalid"
};

struct CellGeometry {
  int columns = 0, rows = 0;
  int width = 0, height = 0;            // of one cell
  int area_width = 0, area_height = 0;  // the picture area: the largest picture, scaled
};

std::string LabelText(const std::string& name);
CellGeometry LayOut(std::span<const SheetEntry> entries, int scale, int columns);
// `columns` 0 chooses up to kDefaultColumns. Throws GraError for an empty or too large sheet.
RgbImage ComposeSheet(std::span<const SheetEntry> entries, int scale, int columns);

}  // namespace bittiler::gra
