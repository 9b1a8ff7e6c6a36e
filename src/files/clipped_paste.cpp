/*
 * Leaves a block that fits the area to PasteBlock and draws the top-left part of a larger one
 * pixel by pixel.
 */
#include "files/clipped_paste.h"

#include <algorithm>

#include "platform/display.h"

namespace bittiler {

void PasteClipped(int x, int y, std::span<const std::uint16_t> block, int width, int height,
                  PasteMode mode) {
  const int block_width = BlockWidth(block);
  const int block_height = BlockHeight(block);
  if (block_width <= width && block_height <= height) {
    PasteBlock(x, y, block, mode);
    return;
  }
  const int columns = std::min(block_width, width);
  const int rows = std::min(block_height, height);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      int colour = BlockPixel(block, column, row);
      // PutPixel replaces, so Xor is worked out here: 5 over 3 gives 6, and 5 again brings back 3.
      if (mode == PasteMode::Xor) colour ^= GetPixel(x + column, y + row);
      PutPixel(x + column, y + row, colour);
    }
  }
}

}  // namespace bittiler
