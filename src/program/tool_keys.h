// The keys that choose the drawing tools, Esc back to the pen, G for the grid lines, T for the
// tiled view and P for the palette editor.
#pragma once

namespace bittiler {

void PenToolKey();
void FillToolKey();
void LineToolKey();
void RectangleToolKey();
void FilledRectangleToolKey();
void EllipseToolKey();
void FilledEllipseToolKey();
void SelectToolKey();
void BackToPenKey();
void GridLinesKey();
void TiledViewKey();
void EditPaletteKey();

}  // namespace bittiler
