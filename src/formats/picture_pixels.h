// ImageBlocks to and from plain colour arrays (one byte per pixel, row by row), for code that
// builds or inspects pictures without a screen: the asset generator and the file converter.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace bittiler {

// The block CaptureBlock would take of a screen showing these colours (low four bits used).
// Throws std::invalid_argument unless 1 <= width, height <= 65535 and colours fill the rectangle.
std::vector<std::uint16_t> BlockFromPixels(int width, int height,
                                           std::span<const std::uint8_t> colours);

// Every pixel of a block, row by row. Bytes the span does not hold read as 0, as BlockPixel does.
std::vector<std::uint8_t> PixelsOfBlock(std::span<const std::uint16_t> block);

}  // namespace bittiler
