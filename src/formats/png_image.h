// PNG files through libpng's simplified API: any PNG read as 8-bit RGBA, and the two kinds the
// program writes (indexed pictures, RGB screens and sheets). Faults come back as a reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "formats/picture_colours.h"

namespace bittiler {

struct PngRgba {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row by row, four bytes a pixel
};

// Sees the size before any pixel is decoded, so a huge image is refused cheaply: returns the
// reason to refuse it, or nothing.
using PngSizeCheck = std::function<std::string(std::uint32_t width, std::uint32_t height)>;

// False with the reason in `error`: "not a PNG file", "damaged PNG: ..." (a palette index past
// the palette, or more image data than the stated size can hold, among them) or the size check's
// reason. Untagged 16-bit samples count as sRGB, as 8-bit ones do.
bool DecodePng(std::span<const std::uint8_t> bytes, const PngSizeCheck& check, PngRgba& image,
               std::string& error);

// One byte a pixel in; 1, 2, 4 or 8-bit samples out, the fewest the palette (1 to 256) allows.
bool EncodeIndexedPng(int width, int height, std::span<const std::uint8_t> indices,
                      std::span<const Rgb> palette, std::vector<std::uint8_t>& png,
                      std::string& error);
bool EncodeRgbPng(int width, int height, std::span<const std::uint8_t> rgb,
                  std::vector<std::uint8_t>& png, std::string& error);
bool WriteRgbPng(const std::filesystem::path& path, int width, int height,
                 std::span<const std::uint8_t> rgb, std::string& error);

}  // namespace bittiler
