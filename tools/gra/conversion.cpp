/*
 * Converts pictures in memory by looking up a format's entry and calling its decode or encode. The
 * entries report failure as a refusal text inside the result, and the functions here turn a
 * non-empty one into a GraError, so a caller gets usable data or an exception.
 */
#include "gra/conversion.h"

#include <string>

#include "gra/error.h"

namespace bittiler::gra {
namespace {

// The lookup result is dereferenced unchecked, so `name` must be one the table holds.
const PictureFormat& Format(std::string_view name) {
  return *FormatNamed(name);
}

std::vector<std::uint8_t> Encoded(EncodedPicture encoded) {
  if (!encoded.refusal.empty()) throw GraError(encoded.refusal);
  return std::move(encoded.bytes);
}

}  // namespace

bool IsEditorSide(int side) {
  return side == 16 || side == 32 || side == 64;
}

IndexedPicture ReadPicture(std::span<const std::uint8_t> file) {
  DecodedPicture decoded = Format("GRA").decode(file, {});
  if (!decoded.refusal.empty()) throw GraError("not a valid picture file: " + decoded.refusal);
  return std::move(decoded.picture);
}

std::vector<std::uint8_t> EncodePicture(const IndexedPicture& picture) {
  return Encoded(Format("GRA").encode(picture));
}

std::vector<std::uint8_t> EncodePng(const IndexedPicture& picture) {
  return Encoded(Format("PNG").encode(picture));
}

// Integer division repeats each source pixel: at scale 3, x of 0 to 2 reads column 0 and x of 3 to
// 5 reads column 1, and rows repeat the same way.
std::vector<std::uint8_t> PictureToPng(const IndexedPicture& picture, int scale) {
  if (scale < 1 || scale > kLargestScale) throw GraError("scale must be 1 to 16");
  IndexedPicture scaled{picture.width * scale, picture.height * scale, {}, picture.palette};
  scaled.pixels.reserve(static_cast<std::size_t>(scaled.width) * scaled.height);
  for (int y = 0; y < scaled.height; ++y) {
    const std::uint8_t* row =
        picture.pixels.data() + static_cast<std::size_t>(y / scale) * picture.width;
    for (int x = 0; x < scaled.width; ++x) scaled.pixels.push_back(row[x / scale]);
  }
  return EncodePng(scaled);
}

// Without `nearest`, a refused PNG is decoded a second time only to decide on the hint; that
// second picture is dropped and the first refusal is still thrown.
DecodedPicture PngToPicture(std::span<const std::uint8_t> png, bool nearest) {
  const PictureFormat& format = Format("PNG");
  const ColourMatch match = nearest ? ColourMatch::Nearest : ColourMatch::Own;
  DecodedPicture decoded = format.decode(png, {match});
  if (decoded.refusal.empty()) return decoded;
  // The hint only where it helps: the same PNG, its colours taken to the nearest, is a picture.
  if (!nearest && format.decode(png, {ColourMatch::Nearest}).refusal.empty()) {
    throw GraError(decoded.refusal + " (--nearest maps it)");
  }
  throw GraError(decoded.refusal);
}

}  // namespace bittiler::gra
