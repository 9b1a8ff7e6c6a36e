/*
 * Turns RGBA pixels into colour numbers 0-15, and palette words into 8-bit RGB. ColoursFromRgba
 * clears the result, then either matches each pixel against the default palette or hands over to
 * OwnColoursFromRgba, which compares 12-bit words and may gather a new palette. The default
 * palette's RGB values are computed once and shared by the exact and the nearest search.
 */
#include "formats/picture_colours.h"

#include <algorithm>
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
  // Exactly enough for the sign, six hex digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
  return text;
}

// At width 640, pixel 1283 is named (3, 2). A width below 1 counts as 1, which keeps the divisor
// from being zero.
std::string PixelName(int width, std::size_t i) {
  const std::size_t columns = width > 0 ? static_cast<std::size_t>(width) : 1;
  return "pixel (" + std::to_string(i % columns) + ", " + std::to_string(i / columns) + ")";
}

// 8-bit channels to the machine's 4-bit levels, as a 12-bit palette word.
std::uint16_t PaletteWordOf(Rgb colour) {
  // Adding 8 rounds to the nearest multiple of 17: 25 gives 33 / 17 = 1, 26 gives 34 / 17 = 2. 255
  // gives 15, so a level always fits its 4 bits.
  const auto level = [](std::uint8_t v) { return (v + 8) / 17; };
  return static_cast<std::uint16_t>(level(colour.g) << 8 | level(colour.r) << 4 | level(colour.b));
}

bool OwnColoursFromRgba(int width, std::span<const std::uint8_t> rgba, PictureColours& picture,
                        std::string& error) {
  std::vector<std::uint16_t> words(picture.colours.size());
  std::vector<std::uint16_t> distinct;  // in the order they first appear
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::uint8_t* p = &rgba[i * 4];
    // A transparent pixel takes the word of default entry 0, which keeps its place below, so it
    // ends as colour 0 but also uses up one of the 16.
    words[i] = p[3] == 0 ? kDefaultPalette[0] : PaletteWordOf(Rgb{p[0], p[1], p[2]});
    if (std::find(distinct.begin(), distinct.end(), words[i]) != distinct.end()) continue;
    // Colours are counted as 12-bit words, so RGB values that round to the same word count once.
    if (distinct.size() == kPictureColours) {
      error = PixelName(width, i) + " is " + Hex(Rgb{p[0], p[1], p[2]}) +
              ", a 17th colour; a picture has at most 16";
      return false;
    }
    distinct.push_back(words[i]);
  }
  // Default colours keep their entries, so a picture drawn in them needs no palette of its own.
  std::array<std::uint16_t, kPictureColours> palette = kDefaultPalette;
  std::array<bool, kPictureColours> taken{};
  std::vector<std::uint16_t> others;
  for (const std::uint16_t word : distinct) {
    const auto* entry = std::find(kDefaultPalette.begin(), kDefaultPalette.end(), word);
    if (entry != kDefaultPalette.end()) {
      taken[static_cast<std::size_t>(entry - kDefaultPalette.begin())] = true;
    } else {
      others.push_back(word);
    }
  }
  // Other colours go into entries no pixel uses: with default entries 0 and 2 in use, the first
  // goes to 1. At most 16 distinct words exist, so a free entry is always left.
  std::size_t next = 0;
  for (const std::uint16_t word : others) {
    while (taken[next]) ++next;
    palette[next] = word;
    taken[next] = true;
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    picture.colours[i] = static_cast<std::uint8_t>(
        std::find(palette.begin(), palette.end(), words[i]) - palette.begin());
  }
  if (palette != kDefaultPalette) picture.palette = palette;
  return true;
}

}  // namespace

Rgb PaletteWordRgb(std::uint16_t word) {
  const auto level = [&](int shift) {
    return static_cast<std::uint8_t>(((word >> shift) & 15) * 17);
  };
  // Rgb is red first, while the word has green on top: 0xF80 gives red 136, green 255, blue 0.
  return Rgb{level(4), level(8), level(0)};
}

const std::array<Rgb, kPictureColours>& PaletteRgbs() {
  static const std::array<Rgb, kPictureColours> rgbs = BuildPalette();
  return rgbs;
}

Rgb PaletteRgb(int index) {
  // The mask wraps the index into the table: 16 reads entry 0.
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
  // Negative means nothing compared yet, so entry 0 is always taken first.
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
  picture.palette.reset();
  if (match == ColourMatch::Own) return OwnColoursFromRgba(width, rgba, picture, error);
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
      // The run shortcut is left alone here: remembering this colour would make its next pixels
      // skip the count in `moved`.
      picture.colours[i] = static_cast<std::uint8_t>(NearestColour(colour));
      ++picture.moved;
    } else {
      error = PixelName(width, i) + " is " + Hex(colour) + ", not one of the 16 colours";
      return false;
    }
  }
  return true;
}

}  // namespace bittiler
