#include "gra/png_io.h"

#include <string>

#include "formats/png_image.h"
#include "gra/error.h"

namespace bittiler::gra {
namespace {

std::vector<std::uint8_t> Encoded(bool done, std::vector<std::uint8_t>& png,
                                  const std::string& error) {
  if (!done) throw GraError(error);
  return std::move(png);
}

}  // namespace

RgbaImage DecodePng(std::span<const std::uint8_t> bytes, const SizeCheck& check) {
  PngRgba decoded;
  std::string error;
  const auto refuse = [&](std::uint32_t width, std::uint32_t height) {
    check(width, height);
    return std::string();
  };
  if (!bittiler::DecodePng(bytes, refuse, decoded, error)) throw GraError(error);
  return RgbaImage{decoded.width, decoded.height, std::move(decoded.rgba)};
}

std::vector<std::uint8_t> EncodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           std::span<const Rgb> palette) {
  std::vector<Rgb> colours;
  for (const Rgb& c : palette) colours.push_back({c.r, c.g, c.b});
  std::vector<std::uint8_t> png;
  std::string error;
  const bool done = bittiler::EncodeIndexedPng(width, height, indices, colours, png, error);
  return Encoded(done, png, error);
}

std::vector<std::uint8_t> EncodeRgbPng(int width, int height, std::span<const std::uint8_t> rgb) {
  std::vector<std::uint8_t> png;
  std::string error;
  const bool done = bittiler::EncodeRgbPng(width, height, rgb, png, error);
  return Encoded(done, png, error);
}

}  // namespace bittiler::gra
