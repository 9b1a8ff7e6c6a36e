// The formats' PNG module for what is no picture of the editor, its faults as GraErrors: RGBA
// images of any size (sheets to slice) and RGB contact sheets. Pictures go through the format
// table instead (conversion.h).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace bittiler::gra {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row by row, four bytes a pixel
};

// Sees the size before any pixel is decoded, so a huge image is refused cheaply; throws to refuse.
using SizeCheck = std::function<void(std::uint32_t width, std::uint32_t height)>;

RgbaImage DecodePng(std::span<const std::uint8_t> bytes, const SizeCheck& check);

std::vector<std::uint8_t> EncodeRgbPng(int width, int height, std::span<const std::uint8_t> rgb);

}  // namespace bittiler::gra
