/*
 * Draws the enlarged copies in one pass over the output, finding the source pixel of each output
 * pixel by remainder and division.
 */
#include "gra/tile.h"

#include "gra/error.h"

namespace bittiler::gra {

std::vector<std::uint8_t> TiledPng(const IndexedPicture& picture, int columns, int rows,
                                   int scale) {
  // Both limits are checked before the sizes below are multiplied out in int.
  if (scale < 1 || scale > kLargestScale) throw GraError("scale must be 1 to 16");
  if (columns < 1 || columns > kLargestRepeat || rows < 1 || rows > kLargestRepeat) {
    throw GraError("repeat must be 1 to 16 each way");
  }
  if (picture.width < 1 || picture.height < 1) throw GraError("nothing to draw");
  const int tile_width = picture.width * scale, tile_height = picture.height * scale;
  const int width = tile_width * columns, height = tile_height * rows;
  IndexedPicture drawn{width, height,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height),
                       picture.palette};
  std::size_t at = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row =
        picture.pixels.data() + static_cast<std::size_t>(y % tile_height / scale) * picture.width;
    // The remainder goes first, to find the place within one copy; the division then undoes the
    // scale. With width 16 and scale 3, x = 100 gives 100 % 48 = 4, then column 1.
    for (int x = 0; x < width; ++x) drawn.pixels[at++] = row[x % tile_width / scale];
  }
  return EncodePng(drawn);
}

}  // namespace bittiler::gra
