/*
 * Enlarges a rectangle of the frame by a whole factor, pixel by pixel along a row and then by
 * copying rows.
 */
#include "hosts/x11/scaled_area.h"

#include <algorithm>

namespace bittiler {

void ScaleArea(const Frame& frame, const ChangedArea& area, int scale, std::uint32_t* out,
               std::size_t stride) {
  const auto width = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(scale);
  for (int y = 0; y < area.height; ++y) {
    const std::uint32_t* from =
        frame.pixels.data() + static_cast<std::size_t>(area.y + y) * kScreenWidth + area.x;
    std::uint32_t* row =
        out + static_cast<std::size_t>(y) * static_cast<std::size_t>(scale) * stride;
    std::uint32_t* to = row;
    // With scale 2, pixels A B become A A B B; fill_n returns the place after the last one
    // written, where the next pixel starts.
    for (int x = 0; x < area.width; ++x) to = std::fill_n(to, scale, from[x]);
    // The other rows of the square are copies of the first.
    for (int copy = 1; copy < scale; ++copy) {
      std::copy_n(row, width, row + static_cast<std::size_t>(copy) * stride);
    }
  }
}

}  // namespace bittiler
