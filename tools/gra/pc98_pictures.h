// MAG and Pi pictures in the tool's terms: any of the formats the tool reads, taken by its
// content, as an indexed picture with its palette; faults as GraErrors.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/indexed_picture.h"

namespace bittiler::gra {

enum class PictureFormat { Gra, Mag, Pi, Png };

// By the first bytes: MAKI02, Pi, the PNG signature; anything else is taken as a .GRA.
PictureFormat FormatOf(std::span<const std::uint8_t> bytes);
const char* FormatName(PictureFormat format);

// A MAG or Pi file; throws GraError with the reason it is refused.
IndexedPicture ReadMagOrPi(std::span<const std::uint8_t> bytes);

// What `info` says of a MAG or Pi file: its sizes, texts and modes, or why it is refused.
std::string MagOrPiInfoLine(const std::string& name, std::span<const std::uint8_t> bytes);
std::string MagOrPiInfoJson(const std::string& name, std::span<const std::uint8_t> bytes);
bool MagOrPiIsValid(std::span<const std::uint8_t> bytes);

}  // namespace bittiler::gra
