// Picture files to PNG and back, in memory, through the editor's own format table: a converted
// file is what the editor itself would save, and a PNG is taken as a drop on its window takes it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/indexed_picture.h"
#include "formats/picture_formats.h"

namespace bittiler::gra {

inline constexpr int kLargestScale = 16;

// Throws GraError naming the fault when the editor would refuse the file.
IndexedPicture ReadPicture(std::span<const std::uint8_t> file);
std::vector<std::uint8_t> EncodePicture(const IndexedPicture& picture);

// Each pixel becomes a scale x scale square of its palette entry.
std::vector<std::uint8_t> PictureToPng(const IndexedPicture& picture, int scale);
// An indexed PNG of any size, one pixel a colour number, as to-png writes it.
std::vector<std::uint8_t> EncodePng(const IndexedPicture& picture);

// A square 16, 32 or 64 PNG. A fully transparent pixel is colour 0; other alpha is ignored.
// Without `nearest` its colours, each taken to the nearest of the machine's 4096, become the
// picture's palette (set when it is not the default), and a 17th colour is an error; with it,
// the nearest default entry is taken and counted in `moved`.
DecodedPicture PngToPicture(std::span<const std::uint8_t> png, bool nearest);

bool IsEditorSide(int side);  // 16, 32 or 64

}  // namespace bittiler::gra
