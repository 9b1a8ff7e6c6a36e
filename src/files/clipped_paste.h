// Draws a picture block into a square area of the screen, clipped to it: a picture file of
// another size never reaches beyond the area it is shown in.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image_block.h"

namespace bittiler {

// The block with its top-left corner at (x, y); only its part inside width x height is drawn.
void PasteClipped(int x, int y, std::span<const std::uint16_t> block, int width, int height,
                  PasteMode mode);

}  // namespace bittiler
