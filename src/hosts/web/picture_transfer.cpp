#include "hosts/web/picture_transfer.h"

#include <array>
#include <cctype>
#include <limits>

#include "formats/picture_colours.h"
#include "formats/picture_file.h"
#include "formats/picture_pixels.h"
#include "formats/stored_png.h"
#include "platform/display.h"
#include "platform/image_block.h"

namespace bittiler {
namespace {

constexpr std::size_t kGraStemLimit = 8;
constexpr std::size_t kSavedStemLimit = 6;  // a save's name, before the two size digits

ImportedPicture Refused(std::string error) {
  ImportedPicture refused;
  refused.error = std::move(error);
  return refused;
}

}  // namespace

std::string DriveFileName(std::string_view file_name, std::size_t stem_limit,
                          std::string_view suffix) {
  const std::size_t slash = file_name.find_last_of("/\\");
  if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  const std::size_t dot = file_name.find('.');
  const std::string_view stem = file_name.substr(0, dot);
  std::string name;
  for (const char c : stem) {
    if (name.size() == stem_limit) break;
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') name += c;
  }
  if (name.empty()) name = "PIC";
  return name + std::string(suffix);
}

ImportedPicture ImportGra(std::string_view file_name, std::span<const std::uint8_t> bytes) {
  const PictureFault fault = CheckPictureBytes(bytes, kPictureBufferWords * 2, nullptr);
  if (fault != PictureFault::None) {
    return Refused(std::string("not a picture file: ") + DescribePictureFault(fault));
  }
  return {DriveFileName(file_name, kGraStemLimit, ".GRA"), {bytes.begin(), bytes.end()}, {}};
}

ImportedPicture ImportRgba(std::string_view file_name, int width, int height,
                           std::span<const std::uint8_t> rgba) {
  if (width != height || (width != 16 && width != 32 && width != 64)) {
    return Refused("the image is " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels; a picture is 16x16, 32x32 or 64x64");
  }
  const std::size_t count = static_cast<std::size_t>(width) * height;
  if (rgba.size() != count * 4) return Refused("the image's pixels are incomplete");
  std::vector<std::uint8_t> colours(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* pixel = &rgba[i * 4];
    colours[i] = pixel[3] == 0
                     ? 0
                     : static_cast<std::uint8_t>(NearestColour({pixel[0], pixel[1], pixel[2]}));
  }
  const std::string digits = std::to_string(width);
  return {DriveFileName(file_name, kSavedStemLimit, digits + ".GRA"),
          EncodePictureFile(BlockFromPixels(width, height, colours)),
          {}};
}

std::vector<std::uint8_t> PictureBlockAsPng(std::span<const std::uint16_t> block) {
  return EncodeStoredIndexedPng(BlockWidth(block), BlockHeight(block), PixelsOfBlock(block),
                                PaletteRgbs());
}

}  // namespace bittiler
