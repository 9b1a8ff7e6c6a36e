/*
 * Copies one rectangle of a frame into a tightly packed byte buffer, reordering each pixel's
 * channels on the way.
 */
#include "hosts/web/canvas_pixels.h"

#include <cstddef>

namespace bittiler {

void AreaAsRgba(const Frame& frame, const ChangedArea& area, std::vector<std::uint8_t>& out) {
  // The cast comes first so the product is worked out in size_t rather than int.
  out.resize(static_cast<std::size_t>(area.width) * area.height * 4);
  std::size_t at = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::uint32_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * kScreenWidth;
    for (int x = area.x; x < area.x + area.width; ++x) {
      const std::uint32_t argb = row[x];
      // A pixel of 0x00123456 becomes the bytes 12 34 56 FF; its own top byte is dropped.
      out[at++] = static_cast<std::uint8_t>(argb >> 16);
      out[at++] = static_cast<std::uint8_t>(argb >> 8);
      out[at++] = static_cast<std::uint8_t>(argb);
      out[at++] = 0xFF;
    }
  }
}

}  // namespace bittiler
