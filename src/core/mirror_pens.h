// "対称描画": pens that paint the cell under the pointer and its mirror image across the
// picture's horizontal or vertical centre line. The menu label's text colour shows the mode.
#pragma once

namespace bittiler {

// Plain pen on: offers the two mirrored pens. A mirrored pen on: back to the plain pen.
void MirrorMenu();
void PenTopBottom(int colour);
void PenLeftRight(int colour);

using PenProcedure = void (*)(int colour);
// The pen the left button paints with in this DrawMode.
PenProcedure PenForMode(int draw_mode);

}  // namespace bittiler
