// A picture drawn for a file manager's thumbnail: no side larger than asked, pixels kept square.
#pragma once

#include <cstdint>
#include <vector>

#include "gra/conversion.h"

namespace bittiler::gra {

// The largest whole scale at which the picture fits `size`; a picture larger than `size` keeps
// every Nth pixel instead. Nearest neighbour either way, as an indexed PNG.
std::vector<std::uint8_t> ThumbnailPng(const IndexedPicture& picture, int size);

}  // namespace bittiler::gra
