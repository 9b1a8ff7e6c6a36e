/*
 * Joins the picture rules to libpng: reading goes through DecodePng and then PictureOfRgba,
 * writing through the shared index and palette helpers into EncodeIndexedPng.
 */
#include "formats/png_codec.h"
#include "formats/png_image.h"

namespace bittiler {

DecodedPicture DecodePngPicture(std::span<const std::uint8_t> bytes, const DecodeRequest& request) {
  DecodedPicture decoded;
  bool unfit = false;
  const auto check = [&](std::uint32_t width, std::uint32_t height) {
    std::string refusal = PngSizeRefusal(width, height);
    // DecodePng returns false both for a corrupt file and for a size refused here; this flag tells
    // them apart, so a sound 17x16 PNG is not reported as damaged.
    unfit = !refusal.empty();
    return refusal;
  };
  PngRgba image;
  if (!DecodePng(bytes, check, image, decoded.refusal)) {
    decoded.damaged = !unfit;
    return decoded;
  }
  return PictureOfRgba(image.width, image.height, image.rgba, request.match);
}

EncodedPicture EncodePngPicture(const IndexedPicture& picture) {
  const std::vector<std::uint8_t> indices = PngIndicesOf(picture);
  if (indices.empty()) return {{}, "the pixels do not fill width x height"};
  EncodedPicture encoded;
  const auto palette = PngPaletteOf(picture);
  // The result can be ignored because a failure leaves its reason in encoded.refusal and no bytes.
  EncodeIndexedPng(picture.width, picture.height, indices, palette, encoded.bytes, encoded.refusal);
  return encoded;
}

constinit const PictureFormat kPngFormat = {"PNG", kPngExtensions, kLargestPngFile,
                                            DecodePngPicture, EncodePngPicture};

}  // namespace bittiler
