#include "formats/picture_colours.h"

#include <cstdio>

#include "platform/display.h"

namespace bittiler {
namespace {

std::array<Rgb, kPictureColours> BuildPalette() {
  std::array<Rgb, kPictureColours> rgbs;
  for (int i = 0; i < kPictureColours; ++i) rgbs[i] = PaletteWordRgb(kDefaultPalette[i]);
  return rgbs;
}

std::string Hex(Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
  return text;
}

}  // namespace

Rgb PaletteWordRgb(std::uint16_t word) {
  const auto level = [&](int shift) {
    return static_cast<std::uint8_t>(((word >> shift) & 15) * 17);
  };
  return Rgb{level(4), level(8), level(0)};
}

const std::array<Rgb, kPictureColours>& PaletteRgbs() {
  static const std::array<Rgb, kPictureColours> rgbs = BuildPalette();
  return rgbs;
}

Rgb PaletteRgb(int index) {
  return PaletteRgbs()[index & 15];
}

std::optional<int> ExactColour(Rgb colour) {
  const auto& rgbs = PaletteRgbs();
  for (int i = 0; i < kPictureColours; ++i) {
    if (rgbs[i] == colour) return i;
  }
  return std::nullopt;
}

int NearestColour(Rgb colour) {
  const auto& rgbs = PaletteRgbs();
  int best = 0;
  int best_distance = -1;
  for (int i = 0; i < kPictureColours; ++i) {
    const int dr = colour.r - rgbs[i].r, dg = colour.g - rgbs[i].g, db = colour.b - rgbs[i].b;
    const int distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

bool ColoursFromRgba(int width, std::span<const std::uint8_t> rgba, ColourMatch match,
                     PictureColours& picture, std::string& error) {
  picture.colours.assign(rgba.size() / 4, 0);
  picture.moved = 0;
  Rgb last_colour = PaletteRgb(0);
  std::uint8_t last_index = 0;
  for (std::size_t i = 0; i < picture.colours.size(); ++i) {
    const std::uint8_t* p = &rgba[i * 4];
    if (p[3] == 0) continue;
    const Rgb colour{p[0], p[1], p[2]};
    // Pictures are mostly runs of one colour: the last answer is usually the next one too.
    if (colour == last_colour) {
      picture.colours[i] = last_index;
      continue;
    }
    if (const auto exact = ExactColour(colour)) {
      picture.colours[i] = static_cast<std::uint8_t>(*exact);
      last_colour = colour;
      last_index = picture.colours[i];
    } else if (match == ColourMatch::Nearest) {
      picture.colours[i] = static_cast<std::uint8_t>(NearestColour(colour));
      ++picture.moved;
    } else {
      const std::size_t columns = width > 0 ? static_cast<std::size_t>(width) : 1;
      error = "pixel (" + std::to_string(i % columns) + ", " + std::to_string(i / columns) +
              ") is " + Hex(colour) + ", not one of the 16 colours";
      return false;
    }
  }
  return true;
}

}  // namespace bittiler
