// bittiler-gra tile: a picture repeated side by side, to see whether it tiles without seams.
#pragma once

#include <cstdint>
#include <vector>

#include "gra/conversion.h"

namespace bittiler::gra {

inline constexpr int kLargestRepeat = 16;

// `columns` x `rows` copies, each pixel a scale x scale square, as an indexed PNG in the palette
// to-png uses.
std::vector<std::uint8_t> TiledPng(const IndexedPicture& picture, int columns, int rows, int scale);

}  // namespace bittiler::gra
