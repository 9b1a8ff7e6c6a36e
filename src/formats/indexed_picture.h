// src/formats/indexed_picture.h
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace bittiler {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, colour numbers 0-15
  std::optional<std::array<std::uint16_t, 16>>
      palette;  // 12-bit entries green<<8|red<<4|blue, as the machine's palette holds them, when
                // the file carries one
};

}  // namespace bittiler
