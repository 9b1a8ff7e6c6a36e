// The pen the left button paints with, which the drawing tools follow too: the plain pen, or one
// mirrored across the picture's horizontal or vertical centre line (the Mirror command).
#pragma once

#include <cstdint>

namespace bittiler {

enum class DrawingMode : std::uint8_t { Plain, TopBottom, LeftRight };

}  // namespace bittiler
