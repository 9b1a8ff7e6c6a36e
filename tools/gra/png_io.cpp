/*
 * Wraps the formats' PNG decoder and encoder so that a false return with an error text becomes a
 * GraError, and hands the decoded pixels on in the tool's own image type.
 */
#include "gra/png_io.h"

#include <string>

#include "formats/png_image.h"
#include "gra/error.h"

namespace bittiler::gra {

RgbaImage DecodePng(std::span<const std::uint8_t> bytes, const SizeCheck& check) {
  PngRgba decoded;
  std::string error;
  const auto refuse = [&](std::uint32_t width, std::uint32_t height) {
    // A refusal is an exception, which leaves through the decoder; returning at all means the size
    // was accepted.
    check(width, height);
    return std::string();
  };
  if (!bittiler::DecodePng(bytes, refuse, decoded, error)) throw GraError(error);
  return RgbaImage{decoded.width, decoded.height, std::move(decoded.rgba)};
}

std::vector<std::uint8_t> EncodeRgbPng(int width, int height, std::span<const std::uint8_t> rgb) {
  std::vector<std::uint8_t> png;
  std::string error;
  if (!bittiler::EncodeRgbPng(width, height, rgb, png, error)) throw GraError(error);
  return png;
}

}  // namespace bittiler::gra
