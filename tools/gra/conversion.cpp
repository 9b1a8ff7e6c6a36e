#include "gra/conversion.h"

#include <string>
#include <utility>

#include "formats/picture_file.h"
#include "formats/picture_pixels.h"
#include "gra/error.h"
#include "gra/palette.h"
#include "gra/png_io.h"
#include "platform/image_block.h"

namespace bittiler::gra {
namespace {

constexpr std::size_t kBufferBytes = kPictureBufferWords * 2;

}  // namespace

bool IsEditorSide(int side) {
  return side == 16 || side == 32 || side == 64;
}

Picture ReadPicture(std::span<const std::uint8_t> file) {
  PictureHeader header;
  const PictureFault fault = CheckPictureBytes(file, kBufferBytes, &header);
  if (fault != PictureFault::None) {
    throw GraError(std::string("not a valid picture file: ") + DescribePictureFault(fault));
  }
  std::vector<std::uint16_t> block((header.length + 1) / 2, 0);
  for (std::size_t i = 0; i < header.length; ++i) {
    SetBlockByte(block, i, file[kPictureHeaderBytes + i]);
  }
  return Picture{BlockWidth(block), BlockHeight(block), PixelsOfBlock(block)};
}

std::vector<std::uint8_t> EncodePicture(const Picture& picture) {
  return EncodePictureFile(BlockFromPixels(picture.width, picture.height, picture.colours));
}

std::vector<std::uint8_t> PictureToPng(const Picture& picture, int scale) {
  if (scale < 1 || scale > kLargestScale) throw GraError("scale must be 1 to 16");
  const int width = picture.width * scale, height = picture.height * scale;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
  std::size_t at = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row =
        picture.colours.data() + static_cast<std::size_t>(y / scale) * picture.width;
    for (int x = 0; x < width; ++x) indices[at++] = row[x / scale] & 15;
  }
  return EncodeIndexedPng(width, height, indices, PaletteRgbs());
}

PngPicture PngToPicture(std::span<const std::uint8_t> png, bool nearest) {
  const RgbaImage image = DecodePng(png, [](std::uint32_t width, std::uint32_t height) {
    if (width != height || !IsEditorSide(static_cast<int>(width))) {
      throw GraError("is " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels; a picture is 16x16, 32x32 or 64x64");
    }
  });
  PngPicture result;
  Picture& picture = result.picture;
  picture.width = image.width;
  picture.height = image.height;
  PictureColours colours;
  std::string error;
  if (!ColoursFromRgba(image.width, image.rgba, nearest ? ColourMatch::Nearest : ColourMatch::Exact,
                       colours, error)) {
    throw GraError(error + " (--nearest maps it)");
  }
  picture.colours = std::move(colours.colours);
  result.moved = colours.moved;
  return result;
}

}  // namespace bittiler::gra
