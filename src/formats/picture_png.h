// A picture as a PNG file, the kind bittiler-gra to-png writes: indexed, 4 bits a pixel, in the
// default palette, one pixel a picture pixel.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bittiler {

// `colours` holds width x height colour numbers, row by row. Empty when the encoder fails.
std::vector<std::uint8_t> EncodePicturePng(int width, int height,
                                           std::span<const std::uint8_t> colours);
// Writes it through a temporary file, as a picture file is saved; errors are RunTimeErrors with
// the DOS error numbers.
void SavePicturePng(const std::string& name, int width, int height,
                    std::span<const std::uint8_t> colours);

}  // namespace bittiler
