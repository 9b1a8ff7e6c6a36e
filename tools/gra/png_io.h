// The platform's PNG module in the tool's terms: its palette type, and faults as GraErrors.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "gra/palette.h"

namespace bittiler::gra {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row by row, four bytes a pixel
};

// Sees the size before any pixel is decoded, so a huge image is refused cheaply; throws to refuse.
using SizeCheck = std::function<void(std::uint32_t width, std::uint32_t height)>;

RgbaImage DecodePng(std::span<const std::uint8_t> bytes, const SizeCheck& check);

// One byte a pixel in; the 16-colour palette gives 4-bit samples.
std::vector<std::uint8_t> EncodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           std::span<const Rgb> palette);
std::vector<std::uint8_t> EncodeRgbPng(int width, int height, std::span<const std::uint8_t> rgb);

}  // namespace bittiler::gra
