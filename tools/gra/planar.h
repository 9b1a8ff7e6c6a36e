// A picture as the PC-98's graphics planes, for programs that draw it themselves: blue, red,
// green and intensity (bits 0-3 of a colour number), one bit a pixel with the leftmost pixel in
// the high bit, each line whole bytes; optionally a mask plane for sprites; and the 16 palette
// entries as the palette ports take them (green, red, blue, 4 bits each).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/indexed_picture.h"

namespace bittiler::gra {

enum class PlanarLayout { C, Asm, Bin };

struct Planes {
  int width = 0, height = 0;
  int line_bytes = 0;                               // (width + 7) / 8
  std::array<std::vector<std::uint8_t>, 4> planes;  // blue, red, green, intensity
  std::vector<std::uint8_t> mask;                   // a bit set where colour 0 lets the screen show
  std::array<std::uint8_t, 48> palette{};           // green, red, blue of each entry, 0-15
};

Planes PlanesOf(const IndexedPicture& picture, bool with_mask);

// Raw bytes: the four planes, the mask plane if any, then the 48 palette bytes.
std::vector<std::uint8_t> PlanarBytes(const Planes& planes);
// A C header or an assembler include whose names start with `name` (an identifier).
std::string PlanarC(const Planes& planes, const std::string& name);
std::string PlanarAsm(const Planes& planes, const std::string& name);

// A file name's stem as an identifier: letters, digits and '_', not starting with a digit.
std::string IdentifierOf(const std::string& stem);

}  // namespace bittiler::gra
