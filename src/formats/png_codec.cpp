/*
 * Holds the rules that do not depend on a PNG library: which sizes and colours make a picture, and
 * which palette and indices a picture is written with.
 */
#include "formats/png_codec.h"

namespace bittiler {

std::string PngSizeRefusal(std::int64_t width, std::int64_t height) {
  if (width == height && (width == 16 || width == 32 || width == 64)) return {};
  return "is " + std::to_string(width) + "x" + std::to_string(height) +
         " pixels; a picture is 16x16, 32x32 or 64x64";
}

DecodedPicture PictureOfRgba(int width, int height, std::span<const std::uint8_t> rgba,
                             ColourMatch match) {
  DecodedPicture decoded;
  decoded.refusal = PngSizeRefusal(width, height);
  if (!decoded.refusal.empty()) return decoded;
  // Four bytes a pixel, so a 16x16 picture needs exactly 1024. Only this mismatch sets damaged
  // here; a wrong size or an unmatched colour returns with the refusal alone.
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    decoded.refusal = "holds fewer or more pixels than its size says";
    decoded.damaged = true;
    return decoded;
  }
  PictureColours colours;
  if (!ColoursFromRgba(width, rgba, match, colours, decoded.refusal)) return decoded;
  decoded.picture = {width, height, std::move(colours.colours), colours.palette};
  decoded.moved = colours.moved;
  return decoded;
}

std::array<Rgb, kPictureColours> PngPaletteOf(const IndexedPicture& picture) {
  if (!picture.palette) return PaletteRgbs();
  std::array<Rgb, kPictureColours> rgbs;
  // The picture's own palette is held as palette words, so each is converted to the RGB form the
  // encoders take.
  for (int i = 0; i < kPictureColours; ++i) rgbs[i] = PaletteWordRgb((*picture.palette)[i]);
  return rgbs;
}

std::vector<std::uint8_t> PngIndicesOf(const IndexedPicture& picture) {
  // The sides are tested first, so a negative one is never cast to a huge unsigned count.
  if (picture.width < 1 || picture.height < 1 ||
      picture.pixels.size() !=
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    return {};
  }
  std::vector<std::uint8_t> indices(picture.pixels);
  for (std::uint8_t& index : indices) index &= 15;
  return indices;
}

}  // namespace bittiler
