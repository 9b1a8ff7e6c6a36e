// Palette files: a picture's own 16 colours, kept beside its .GRA (which holds none) under the
// picture's name with the extension .PAL (.pal beside a .gra). 56 bytes:
//   0-4   "BTPAL"
//   5     0x1A, so that a DOS TYPE stops there
//   6     version, 1
//   7     entries, 16
//   8-55  16 entries of 3 bytes, green, red, blue, each a level 0-15
// Reading never trusts the file: anything else is refused with a reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/display.h"

namespace bittiler {

inline constexpr std::size_t kPaletteFileBytes = 56;

std::vector<std::uint8_t> EncodePaletteFile(const Palette& palette);
// The palette the bytes hold; nothing, and what is wrong in `fault`, for anything but a whole
// palette file.
std::optional<Palette> DecodePaletteFile(std::span<const std::uint8_t> bytes, std::string& fault);

// The palette file's DOS name for a picture's ("A:\PICS\CAT32.GRA" -> "A:\PICS\CAT32.PAL").
std::string PaletteFileName(const std::string& picture_name);

struct PaletteBeside {
  enum class Kind { None, Read, Damaged } kind = Kind::None;
  Palette palette = kDefaultPalette;  // the default unless read
  std::string fault;                  // why a damaged file was refused
};
// The palette file beside a picture: none there, read, or there and refused (damaged or not
// readable), when the default palette is meant.
PaletteBeside LoadPaletteBeside(const std::string& picture_name);
// Whether a file stands under the palette file's name, whatever it holds.
bool PaletteFileBeside(const std::string& picture_name);
// Written through a temporary file beside it when the palette is not the default; otherwise an
// old palette file is removed, so that it cannot later colour the picture saved without one.
// Errors are RunTimeErrors with the DOS error numbers.
void SavePaletteBeside(const std::string& picture_name, const Palette& palette);

}  // namespace bittiler
