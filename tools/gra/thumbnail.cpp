#include "gra/thumbnail.h"

#include <algorithm>

#include "gra/error.h"
#include "gra/palette.h"
#include "gra/png_io.h"

namespace bittiler::gra {

std::vector<std::uint8_t> ThumbnailPng(const Picture& picture, int size) {
  const int edge = std::max(picture.width, picture.height);
  if (size < 1 || edge < 1) throw GraError("nothing to draw");
  // Output pixel x shows picture pixel x * step / scale.
  const int scale = std::max(1, size / edge);
  const int step = edge <= size ? 1 : (edge + size - 1) / size;
  const int width = (picture.width * scale + step - 1) / step;
  const int height = (picture.height * scale + step - 1) / step;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
  std::size_t at = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row =
        picture.colours.data() + static_cast<std::size_t>(y * step / scale) * picture.width;
    for (int x = 0; x < width; ++x) indices[at++] = row[x * step / scale] & 15;
  }
  return EncodeIndexedPng(width, height, indices, PaletteRgbs());
}

}  // namespace bittiler::gra
