// Where the shared parts of the editor's screens stand, in screen pixels and text cells: the
// canvas and preview, the markers, the palette column, the menu, the prompts, the choice panel and
// the size selection. Drawing, hit-testing, confinement and the tests take these numbers from
// here; what one command alone draws keeps its own (the file selector, the help page, the palette
// editor, the Recolour swatches, the farewell card).
#pragma once

#include "platform/display.h"

namespace bittiler {

struct ScreenBox {
  int left;
  int top;
  int right;
  int bottom;

  constexpr bool Contains(int x, int y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

inline constexpr ScreenBox kWholeScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};

// The magnified canvas and the actual-size preview beside it.
inline constexpr int kCanvasLeft = 10;
inline constexpr int kCanvasTop = 10;
inline constexpr int kCanvasRight = 394;
inline constexpr int kCanvasBottom = 394;
inline constexpr int kCanvasEdge = 384;
inline constexpr int kPreviewX = 469;
inline constexpr int kPreviewY = 131;
// The cursor cell's markers, each kMarkerLength pixels along its strip and centred on the cell:
// the column marker in the strip above the canvas, the row marker in the strip right of it.
inline constexpr int kMarkerLength = 4;
inline constexpr int kColumnMarkerTop = 2;
inline constexpr int kColumnMarkerBottom = 8;
inline constexpr int kRowMarkerLeft = 398;
inline constexpr int kRowMarkerRight = 404;
// A press left of this x, at canvas height, reaches the pen: the canvas and the row-marker strip,
// clamped to the nearest cell.
inline constexpr int kPenReachEnd = 410;

// The palette column: the pen swatch on top, one swatch per colour below, and the marker left of
// the pen colour's swatch.
inline constexpr int kPaletteLeft = 610;
inline constexpr int kPaletteRight = 630;
inline constexpr ScreenBox kPenSwatch{kPaletteLeft, 30, kPaletteRight, 50};
inline constexpr int kSwatchPitch = 20;
constexpr ScreenBox SwatchBox(int colour) {
  return {kPaletteLeft, kSwatchPitch * colour + 80, kPaletteRight, kSwatchPitch * colour + 100};
}
constexpr ScreenBox ColourMarker(int colour) {
  return {595, kSwatchPitch * colour + 90, 601, kSwatchPitch * colour + 93};
}
// What the marker can cover, cleared when the pen colour changes.
inline constexpr ScreenBox kColourMarkerStrip{595, 85, 608, kScreenHeight - 1};

// The two menu columns of seven bands each; a band's box shares its top line with the box above.
enum class MenuColumn { Left, Right };
inline constexpr int kMenuBands = 7;
inline constexpr int kMenuBandHeight = 16;
inline constexpr int kMenuTop = 255;
constexpr int MenuColumnLeft(MenuColumn column) {
  return column == MenuColumn::Left ? 418 : 499;
}
constexpr int MenuColumnRight(MenuColumn column) {
  return column == MenuColumn::Left ? 490 : 571;
}
constexpr ScreenBox MenuBox(MenuColumn column, int band) {
  return {MenuColumnLeft(column), kMenuTop + kMenuBandHeight * band, MenuColumnRight(column),
          kMenuTop + kMenuBandHeight * (band + 1)};
}
constexpr bool InMenuColumn(MenuColumn column, int x) {
  return x >= MenuColumnLeft(column) && x <= MenuColumnRight(column);
}
// The band (1-7) a press at y chooses, 0 for none: the shared line belongs to the lower box.
constexpr int MenuBandAt(int y) {
  for (int band = 1; band <= kMenuBands; ++band) {
    if (y >= MenuBox(MenuColumn::Left, band).top && y < MenuBox(MenuColumn::Left, band).bottom)
      return band;
  }
  return 0;
}
// Text cells of the labels: each column's label is 8 cells wide, the right one after two blanks.
inline constexpr int kMenuLabelColumn = 54;
inline constexpr int kMenuLabelCells = 8;
constexpr int MenuLabelRow(int band) {
  return 17 + band;
}
// The file-name line above the preview; it ends before the palette column (x 595 on).
inline constexpr int kFileNameRow = 2;
inline constexpr int kFileNameColumn = 54;
inline constexpr int kFileNameCells = 21;
// Typing at the prompts beside the menu stops where the palette column begins.
inline constexpr int kLastPromptColumn = kFileNameColumn + kFileNameCells - 1;

// The choice panel beside the menu: two stacked boxes, the upper one split in three for the
// size change.
inline constexpr int kPanelLeft = 500;
inline constexpr int kPanelRight = 571;
inline constexpr int kPanelTop = 223;
inline constexpr int kPanelMiddle = 240;
inline constexpr int kPanelBottom = 257;
inline constexpr ScreenBox kChoicePanel{kPanelLeft, kPanelTop, kPanelRight, kPanelBottom};
inline constexpr int kFirstDivider = 524;
inline constexpr int kSecondDivider = 548;

// The size selection: three stacked boxes of 32 pixels, 16 x 16 at the top.
inline constexpr int kSizeBoxLeft = 400;
inline constexpr int kSizeBoxRight = 571;
inline constexpr int kSizeBoxTop = 160;
inline constexpr int kSizeBoxHeight = 32;
inline constexpr ScreenBox kSizeBoxes{kSizeBoxLeft, kSizeBoxTop, kSizeBoxRight,
                                      kSizeBoxTop + 3 * kSizeBoxHeight - 1};

}  // namespace bittiler
