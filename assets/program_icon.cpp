/*
 * Builds the icon from the built-in picture named nezu32: its file bytes are repacked into 16-bit
 * words, unpacked to colour numbers and mapped through the default palette.
 */
#include "assets/program_icon.h"

#include <algorithm>
#include <span>

#include "assets/built_in_pictures.h"
#include "formats/picture_file.h"
#include "formats/picture_pixels.h"
#include "platform/display.h"
#include "platform/frame.h"
#include "platform/image_block.h"

namespace bittiler::assets {

ProgramIcon MakeProgramIcon() {
  const auto pictures = BuiltInPictures();
  const auto mascot = std::find_if(pictures.begin(), pictures.end(),
                                   [](const BuiltInPicture& p) { return p.name == "nezu32"; });
  ProgramIcon icon;
  // Without that picture the icon keeps edge 0 and no pixels.
  if (mascot == pictures.end()) return icon;
  const std::span<const std::uint8_t> bytes = mascot->file.subspan(kPictureHeaderBytes);
  // Rounded up, so 5 bytes get 3 words.
  std::vector<std::uint16_t> block((bytes.size() + 1) / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) SetBlockByte(block, i, bytes[i]);
  const std::vector<std::uint8_t> colours = PixelsOfBlock(block);
  icon.edge = BlockWidth(block);
  icon.pixels.reserve(colours.size());
  for (const std::uint8_t colour : colours) {
    // Colour 0 becomes a zero word, alpha included, whatever the palette holds for it.
    icon.pixels.push_back(colour == 0 ? 0 : PaletteColour(kDefaultPalette[colour]));
  }
  return icon;
}

}  // namespace bittiler::assets
