/*
 * Expands the platform's sixteen default palette words into 8-bit RGB and answers every lookup, by
 * index, by exact match or by nearest colour, from that one table, which is built on first use and
 * shared afterwards.
 */
#include "gra/palette.h"

#include "platform/display.h"

namespace bittiler::gra {
namespace {

std::array<Rgb, kColours> BuildPalette() {
  std::array<Rgb, kColours> rgbs;
  for (int i = 0; i < kColours; ++i) {
    const std::uint16_t value = kDefaultPalette[i];
    const auto level = [&](int shift) {
      // Times 17 spreads 0-15 over the full 0-255: level 8 gives 136 and level 15 gives 255.
      return static_cast<std::uint8_t>(((value >> shift) & 15) * 17);
    };
    rgbs[i] = Rgb{level(4), level(8), level(0)};  // the word is green, red, blue
  }
  return rgbs;
}

}  // namespace

const std::array<Rgb, kColours>& PaletteRgbs() {
  static const std::array<Rgb, kColours> rgbs = BuildPalette();
  return rgbs;
}

Rgb PaletteRgb(int index) {
  // The mask keeps the index inside the table, so 17 reads entry 1.
  return PaletteRgbs()[index & 15];
}

std::optional<int> ExactColour(Rgb colour) {
  const auto& rgbs = PaletteRgbs();
  for (int i = 0; i < kColours; ++i) {
    if (rgbs[i] == colour) return i;
  }
  return std::nullopt;
}

int NearestColour(Rgb colour) {
  const auto& rgbs = PaletteRgbs();
  int best = 0;
  int best_distance = -1;
  for (int i = 0; i < kColours; ++i) {
    const int dr = colour.r - rgbs[i].r, dg = colour.g - rgbs[i].g, db = colour.b - rgbs[i].b;
    const int distance = dr * dr + dg * dg + db * db;
    // The strict comparison leaves a tie with the lower index.
    if (best_distance < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace bittiler::gra
