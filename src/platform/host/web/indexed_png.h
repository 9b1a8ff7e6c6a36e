// Indexed PNG files without a compression library: Debian's emscripten ships no libpng or zlib,
// so the browser build writes its own, with the deflate stream in stored (uncompressed) blocks.
// Pictures are at most 64 x 64, so the file stays a few kilobytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace bittiler {

struct PngColour {
  std::uint8_t r = 0, g = 0, b = 0;
};

// One byte a pixel in (0-15), 4-bit samples out. Width and height from 1 to 4096.
std::vector<std::uint8_t> EncodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           const std::array<PngColour, 16>& palette);

}  // namespace bittiler
