/*
 * Supplies a PNG format that can only be written, through the encoder that needs no compression
 * library.
 */
#include "formats/png_codec.h"
#include "formats/stored_png.h"

namespace bittiler {
namespace {

constexpr int kLargestSide = 4096;

}  // namespace

EncodedPicture EncodePngPicture(const IndexedPicture& picture) {
  const std::vector<std::uint8_t> indices = PngIndicesOf(picture);
  if (indices.empty()) return {{}, "the pixels do not fill width x height"};
  // EncodeStoredIndexedPng throws above this same limit, so the check turns an oversized picture
  // into a refusal the caller can show.
  if (picture.width > kLargestSide || picture.height > kLargestSide) {
    return {{}, "a PNG written here is at most 4096 pixels a side"};
  }
  return {EncodeStoredIndexedPng(picture.width, picture.height, indices, PngPaletteOf(picture)),
          {}};
}

constinit const PictureFormat kPngFormat = {"PNG", kPngExtensions, kLargestPngFile, nullptr,
                                            EncodePngPicture};

}  // namespace bittiler
