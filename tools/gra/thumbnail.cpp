/*
 * Derives one whole factor for both sides from the longer edge, then samples the picture by it and
 * encodes the result.
 */
#include "gra/thumbnail.h"

#include <algorithm>

#include "gra/error.h"

namespace bittiler::gra {

std::vector<std::uint8_t> ThumbnailPng(const IndexedPicture& picture, int size) {
  const int edge = std::max(picture.width, picture.height);
  if (size < 1 || edge < 1) throw GraError("nothing to draw");
  // Output pixel x shows picture pixel x * step / scale.
  const int scale = std::max(1, size / edge);
  // Rounded up so the longer edge fits: at size 128, edge 300 gives step 3 and 100 pixels.
  const int step = edge <= size ? 1 : (edge + size - 1) / size;
  // Rounding up keeps a thin side from becoming 0, and the last sample stays inside the picture.
  const int width = (picture.width * scale + step - 1) / step;
  const int height = (picture.height * scale + step - 1) / step;
  IndexedPicture drawn{width, height,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height),
                       picture.palette};
  std::size_t at = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row =
        picture.pixels.data() + static_cast<std::size_t>(y * step / scale) * picture.width;
    for (int x = 0; x < width; ++x) drawn.pixels[at++] = row[x * step / scale];
  }
  return EncodePng(drawn);
}

}  // namespace bittiler::gra
