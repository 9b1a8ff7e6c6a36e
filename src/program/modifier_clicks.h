// The main screen's modifier clicks: Ctrl+click picks a colour on the canvas or the picture,
// Shift+click draws a line of cells from the last painted one, or, on a swatch, opens the
// palette editor at its entry.
#pragma once

#include <optional>

#include "core/stroke.h"
#include "platform/host.h"

namespace bittiler {

// The colour a Ctrl+click here picks: of the cell under the pointer, not the grid line it may be
// on, or of the picture pixel. Nothing elsewhere on the screen.
std::optional<int> ColourAtPointer();

// The palette entry whose swatch the pointer is inside (not on its outline, which it shares with
// the next one); nothing elsewhere.
std::optional<int> SwatchAtPointer();
// Shift+click on a swatch: the palette editor at that entry.
void EditSwatch(int entry);

// Shift+click with `button`: the line's first cell is painted too (and mirrored), then the
// stroke goes on from it to the cursor cell, and a drag of the same press goes on from there.
// One history step.
void DrawLineClick(Stroke& stroke, MouseButton button);

}  // namespace bittiler
