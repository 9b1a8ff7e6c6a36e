// A changed area of the composed frame as the bytes a canvas's ImageData holds: red, green, blue,
// alpha, row by row, the area's own width a row.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/changed_area.h"
#include "platform/host.h"

namespace bittiler {

// Replaces `out` with the area's pixels, always opaque.
void AreaAsRgba(const Frame& frame, const ChangedArea& area, std::vector<std::uint8_t>& out);

}  // namespace bittiler
