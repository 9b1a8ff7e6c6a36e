// Recolour, "色 変 更": every pixel of one colour repainted in another. Both colours are picked
// anywhere on the screen and kept for the next use.
#pragma once

namespace bittiler {

// Picks, asks, and picks again until the user confirms; each cycle counts as a change.
void RecolourCommand(int& replace_from, int& replace_to);

}  // namespace bittiler
