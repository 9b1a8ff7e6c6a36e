// Indexed PNG files without a compression library: Debian's emscripten ships no libpng or zlib
// (the platform's PNG module needs them), so the browser build writes its PNGs with this, the
// deflate stream in stored (uncompressed) blocks. Pictures are at most 64 x 64: a few kilobytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/picture_colours.h"

namespace bittiler {

// One byte a pixel in (0-15), 4-bit samples out. Width and height from 1 to 4096.
std::vector<std::uint8_t> EncodeStoredIndexedPng(int width, int height,
                                                 std::span<const std::uint8_t> indices,
                                                 const std::array<Rgb, kPictureColours>& palette);

}  // namespace bittiler
