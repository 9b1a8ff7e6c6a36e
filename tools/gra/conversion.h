// Picture files to PNG and back, in memory. The picture side goes through the editor's own
// reader and writer, so a converted file is what the editor itself would save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bittiler::gra {

inline constexpr int kLargestScale = 16;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> colours;  // row by row, 0-15
};

// Throws GraError naming the fault when the editor would refuse the file.
Picture ReadPicture(std::span<const std::uint8_t> file);
std::vector<std::uint8_t> EncodePicture(const Picture& picture);

// Each pixel becomes a scale x scale square of its palette entry.
std::vector<std::uint8_t> PictureToPng(const Picture& picture, int scale);

struct PngPicture {
  Picture picture;
  std::size_t moved = 0;  // pixels --nearest changed
};

// A square 16, 32 or 64 PNG. A fully transparent pixel is colour 0; other alpha is ignored.
// Without `nearest` a colour off the palette is an error; with it, the nearest entry is taken.
PngPicture PngToPicture(std::span<const std::uint8_t> png, bool nearest);

bool IsEditorSide(int side);  // 16, 32 or 64

}  // namespace bittiler::gra
