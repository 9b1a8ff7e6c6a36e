// "  対称移動": the picture turned upside down or mirrored left to right.
#pragma once

namespace bittiler {

// Asks which way, in the choice panel, and flips.
void FlipMenu();
void FlipVertical();
void FlipHorizontal();

}  // namespace bittiler
