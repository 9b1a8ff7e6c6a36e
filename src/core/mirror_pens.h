// The mirrored pens: they paint the cell under the pointer and its mirror image across the
// picture's horizontal or vertical centre line. The Mirror command switches them on and off.
#pragma once

#include "core/drawing_mode.h"

namespace bittiler {

void PenTopBottom(int colour);
void PenLeftRight(int colour);

using PenProcedure = void (*)(int colour);
// The pen the left button paints with in this drawing mode.
PenProcedure PenForMode(DrawingMode draw_mode);

}  // namespace bittiler
