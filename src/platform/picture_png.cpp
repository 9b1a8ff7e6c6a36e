/*
 * Encodes a picture of colour numbers as an indexed PNG and writes it to a DOS-style name. The
 * colours come from the default palette, not from the one the machine currently shows. Encoding is
 * finished before the file is touched, so a picture that cannot be encoded leaves an existing file
 * as it was.
 */
#include "platform/picture_png.h"

#include <array>

#include "platform/display.h"
#include "platform/drives.h"
#include "platform/host_files.h"
#include "platform/machine.h"
#include "platform/png_image.h"
#include "platform/run_time_error.h"

namespace bittiler {
namespace {

std::array<PngColour, kPaletteSize> DefaultPaletteColours() {
  std::array<PngColour, kPaletteSize> colours;
  for (int i = 0; i < kPaletteSize; ++i) {
    const std::uint16_t value = kDefaultPalette[i];
    // The word is green, red, blue, four bits each; a level of 15 is 255.
    const auto level = [&](int shift) {
      // The factor 17 spreads 0-15 over 0-255: the word 0x0A5F gives green 170, red 85 and blue
      // 255.
      return static_cast<std::uint8_t>(((value >> shift) & 15) * 17);
    };
    colours[i] = PngColour{level(4), level(8), level(0)};
  }
  return colours;
}

}  // namespace

std::vector<std::uint8_t> EncodePicturePng(int width, int height,
                                           std::span<const std::uint8_t> colours) {
  std::vector<std::uint8_t> indices(colours.begin(), colours.end());
  // Keeps every index inside the 16 palette entries: 0x1F becomes 15.
  for (std::uint8_t& index : indices) index &= 15;
  const auto palette = DefaultPaletteColours();
  std::vector<std::uint8_t> png;
  std::string error;
  if (!EncodeIndexedPng(width, height, indices, palette, png, error)) return {};
  return png;
}

void SavePicturePng(const std::string& name, int width, int height,
                    std::span<const std::uint8_t> colours) {
  const auto bytes = EncodePicturePng(width, height, colours);
  // An empty result is how EncodePicturePng reports failure; its error text is not passed on.
  if (bytes.empty()) throw RunTimeError(ErrorCode::IllegalFunctionCall);
  const auto path = drives::ToHostPath(name);
  TheHost().NoteFileOperation("write", path.string());
  host_files::WriteFileReplacing(path, bytes);
}

}  // namespace bittiler
