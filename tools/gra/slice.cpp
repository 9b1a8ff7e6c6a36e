/*
 * Reads a PNG into an indexed picture and cuts such a picture into square tiles. ReadSlicedPng
 * reduces the pixels to 12-bit colours and then takes one of three ways: the default palette if
 * every colour is in it, a palette of the picture's own for up to 16 colours, or the nearest
 * default colours on request. SlicePicture returns one entry for each grid position, row by row;
 * blank and repeated tiles stay in the list without pixels, and a repeat names the position of the
 * tile it matches.
 */
#include "gra/slice.h"

#include <algorithm>
#include <map>
#include <string>

#include "formats/picture_colours.h"
#include "gra/error.h"
#include "gra/png_io.h"
#include "platform/display.h"

namespace bittiler::gra {
namespace {

constexpr int kColourLimit = 16;

// Tiles over the right or bottom edge keep full size, with colour 0 where the picture ends.
// Coordinates only grow, so the loops can stop at the first one outside.
IndexedPicture TileAt(const IndexedPicture& picture, int row, int column, int size) {
  IndexedPicture tile{size, size,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size, 0),
                      picture.palette};
  for (int y = 0; y < size; ++y) {
    const int source_y = row * size + y;
    if (source_y >= picture.height) break;
    for (int x = 0; x < size; ++x) {
      const int source_x = column * size + x;
      if (source_x >= picture.width) break;
      tile.pixels[static_cast<std::size_t>(y) * size + x] =
          picture.pixels[static_cast<std::size_t>(source_y) * picture.width + source_x];
    }
  }
  return tile;
}

// Blank means one colour throughout, whichever it is. The tile must have at least one pixel for
// front() to be valid.
bool IsBlank(const IndexedPicture& tile) {
  return std::all_of(tile.pixels.begin(), tile.pixels.end(),
                     [&](std::uint8_t c) { return c == tile.pixels.front(); });
}

// 8-bit channels to the PC-98's 4-bit levels, as a 12-bit palette entry.
std::uint16_t Pc98Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // Rounds to the nearest level, levels being 17 apart: 25 gives 33 / 17 = 1, 26 gives 34 / 17 =
  // 2, and 255 gives 15.
  const auto level = [](std::uint8_t v) { return (v + 8) / 17; };
  return static_cast<std::uint16_t>(level(g) << 8 | level(r) << 4 | level(b));
}

}  // namespace

IndexedPicture Flipped(const IndexedPicture& picture, TileFlip flip) {
  IndexedPicture flipped = picture;
  const bool left_right = flip == TileFlip::LeftRight || flip == TileFlip::Both;
  const bool top_bottom = flip == TileFlip::TopBottom || flip == TileFlip::Both;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // In a picture 8 wide, x 0 reads column 7. Reading from the source and writing to the copy
      // keeps pixels not yet moved from being overwritten.
      const int from_x = left_right ? picture.width - 1 - x : x;
      const int from_y = top_bottom ? picture.height - 1 - y : y;
      flipped.pixels[static_cast<std::size_t>(y) * picture.width + x] =
          picture.pixels[static_cast<std::size_t>(from_y) * picture.width + from_x];
    }
  }
  return flipped;
}

const char* FlipName(TileFlip flip) {
  switch (flip) {
    case TileFlip::LeftRight:
      return "left-right";
    case TileFlip::TopBottom:
      return "top-bottom";
    case TileFlip::Both:
      return "both ways";
    case TileFlip::None:
      break;
  }
  return "";
}

std::vector<SlicedTile> SlicePicture(const IndexedPicture& picture, const SliceChoice& choice) {
  // Rounds up so that a partial tile at the edge counts: a height of 100 in tiles of 16 makes 7
  // rows. The size must be above zero.
  const int rows = (picture.height + choice.size - 1) / choice.size;
  const int columns = (picture.width + choice.size - 1) / choice.size;
  std::vector<SlicedTile> tiles;
  // Each kept tile's pixels, and where it is; flipped forms are looked up as they are.
  std::map<std::vector<std::uint8_t>, std::pair<int, int>> kept;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      SlicedTile tile;
      tile.row = row;
      tile.column = column;
      tile.picture = TileAt(picture, row, column, choice.size);
      // Tested before the search for repeats, so a dropped blank tile is never recorded as one
      // that others repeat.
      if (!choice.keep_blank && IsBlank(tile.picture)) {
        tile.kind = SlicedTile::Kind::Blank;
        tile.blank_colour = tile.picture.pixels.front();
        tile.picture = {};
        tiles.push_back(std::move(tile));
        continue;
      }
      if (choice.dedupe) {
        bool repeat = false;
        for (const TileFlip flip :
             {TileFlip::None, TileFlip::LeftRight, TileFlip::TopBottom, TileFlip::Both}) {
          // Flipping twice the same way restores a tile, so the flip that turns this one into the
          // kept one also turns the kept one into this. Trying None first reports a plain repeat
          // as such even when the tile is symmetrical. Pixels alone serve as the key because all
          // tiles have the same size.
          const auto found = kept.find(Flipped(tile.picture, flip).pixels);
          if (found == kept.end()) continue;
          tile.kind = SlicedTile::Kind::Repeat;
          tile.kept_row = found->second.first;
          tile.kept_column = found->second.second;
          tile.flip = flip;
          tile.picture = {};
          repeat = true;
          break;
        }
        if (repeat) {
          tiles.push_back(std::move(tile));
          continue;
        }
        // Only tiles that matched nothing get here, so a repeat points at a tile that was kept,
        // never at another repeat.
        kept.emplace(tile.picture.pixels, std::pair(row, column));
      }
      tiles.push_back(std::move(tile));
    }
  }
  return tiles;
}

SlicedPng ReadSlicedPng(std::span<const std::uint8_t> png, bool nearest) {
  const RgbaImage image = DecodePng(png, [](std::uint32_t width, std::uint32_t height) {
    if (width > kLargestSlicedPng || height > kLargestSlicedPng) {
      throw GraError("is " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels; PNGs of at most 4096x4096 are sliced");
    }
  });
  SlicedPng result;
  IndexedPicture& picture = result.picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels.resize(static_cast<std::size_t>(image.width) * image.height);

  std::vector<std::uint16_t> colours;  // in the order they first appear
  std::vector<std::uint16_t> pixel_colours(picture.pixels.size());
  // One flag for each possible 12-bit colour, so a pixel's colour is checked without searching the
  // list.
  std::vector<bool> seen(4096, false);
  bool all_default = true;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint8_t* p = &image.rgba[4 * i];
    // A fully transparent pixel counts as one fixed colour whatever its hidden channels hold. Any
    // other alpha is ignored and the colour taken as it is.
    const Rgb rgb = p[3] == 0 ? Rgb{} : Rgb{p[0], p[1], p[2]};
    all_default = all_default && ExactColour(rgb).has_value();
    pixel_colours[i] = Pc98Colour(rgb.r, rgb.g, rgb.b);
    if (!seen[pixel_colours[i]]) {
      seen[pixel_colours[i]] = true;
      colours.push_back(pixel_colours[i]);
    }
  }
  // Counted after the reduction to 4-bit levels: reds of 250 and 255 both become 15 and count
  // once.
  result.colours = colours.size();
  // Asks for exact 8-bit matches, not just equal 4-bit levels. The palette stays unset, which
  // stands for the default one.
  if (all_default) {
    PictureColours mapped;
    std::string error;
    ColoursFromRgba(image.width, image.rgba, ColourMatch::Exact, mapped, error);
    picture.pixels = std::move(mapped.colours);
    return result;
  }
  if (colours.size() > kColourLimit) {
    if (!nearest) {
      throw GraError("has " + std::to_string(colours.size()) +
                     " colours; a picture has at most 16 (--nearest maps them to the default "
                     "palette)");
    }
    PictureColours mapped;
    std::string error;
    // Matches the 8-bit pixels of the image, not the reduced colours. The palette is again left
    // unset, as the numbers refer to the default one.
    ColoursFromRgba(image.width, image.rgba, ColourMatch::Nearest, mapped, error);
    picture.pixels = std::move(mapped.colours);
    result.moved = mapped.moved;
    return result;
  }
  // Starts from the default so that entries beyond the colours found are still filled. The limit
  // tested above keeps the copy within the 16 entries.
  std::array<std::uint16_t, 16> palette = kDefaultPalette;
  std::copy(colours.begin(), colours.end(), palette.begin());
  picture.palette = palette;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    // A colour's number is its place in order of appearance, so the first pixel is always 0. The
    // search cannot fail, because each pixel's colour was listed in the first pass.
    picture.pixels[i] = static_cast<std::uint8_t>(
        std::find(colours.begin(), colours.end(), pixel_colours[i]) - colours.begin());
  }
  return result;
}

}  // namespace bittiler::gra
