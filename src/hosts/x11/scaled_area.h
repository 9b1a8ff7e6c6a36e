// A part of the frame as the window shows it: each screen pixel a square of `scale` window
// pixels, in the 32-bit xRGB the X server's TrueColor images hold.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hosts/common/changed_area.h"
#include "platform/host.h"

namespace bittiler {

// Writes `area` of `frame`, area.width * scale by area.height * scale pixels, to `out`, whose
// rows lie `stride` pixels apart.
void ScaleArea(const Frame& frame, const ChangedArea& area, int scale, std::uint32_t* out,
               std::size_t stride);

}  // namespace bittiler
