// The keys that choose the drawing tools, and Esc back to the pen.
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

}  // namespace bittiler
