// The keys that choose the drawing tools, Esc back to the pen, and G for the grid lines.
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
void EscapeKey();
void GridKey();

}  // namespace bittiler
