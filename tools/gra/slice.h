// Cutting a big picture into pictures of the editor's sizes: tiles named by row and column,
// blank tiles left out unless asked for, and with dedupe each distinct tile kept once, a tile
// that only repeats another (or mirrors it) pointing at the one kept.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/indexed_picture.h"

namespace bittiler::gra {

inline constexpr int kLargestSlicedPng = 4096;

enum class TileFlip { None, LeftRight, TopBottom, Both };

struct SlicedTile {
  enum class Kind { Kept, Blank, Repeat };
  int row = 0, column = 0;
  Kind kind = Kind::Kept;
  IndexedPicture picture;             // Kept: the tile, with the picture's palette
  std::uint8_t blank_colour = 0;      // Blank: its one colour
  int kept_row = 0, kept_column = 0;  // Repeat: the tile it repeats
  TileFlip flip = TileFlip::None;     // Repeat: flipped how
};

struct SliceChoice {
  int size = 16;
  bool keep_blank = false;
  bool dedupe = false;
};

// Row by row; tiles over the right or bottom edge are filled out with colour 0.
std::vector<SlicedTile> SlicePicture(const IndexedPicture& picture, const SliceChoice& choice);

// The picture flipped as told (its own inverse).
IndexedPicture Flipped(const IndexedPicture& picture, TileFlip flip);
const char* FlipName(TileFlip flip);  // "left-right", "top-bottom", "both ways"

struct SlicedPng {
  IndexedPicture picture;
  std::size_t colours = 0;  // distinct colours, each taken to the PC-98's 4096
  std::size_t moved = 0;    // pixels moved to the nearest default colour
};

// A PNG of up to 4096 x 4096 pixels. Its colours, each taken to the nearest of the PC-98's 4096,
// become the picture's palette: the default one when they are all default colours; more than
// 16 are refused with their count unless `nearest` maps every pixel to the nearest default
// colour. A fully transparent pixel is black. Throws GraError.
SlicedPng ReadSlicedPng(std::span<const std::uint8_t> png, bool nearest);

}  // namespace bittiler::gra
