// The editor's 16 default colours as 8-bit RGB, and finding a pixel's colour number among them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace bittiler::gra {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr int kColours = 16;

// Entry `index` as the screen shows it: each 4-bit level times 17.
Rgb PaletteRgb(int index);
const std::array<Rgb, kColours>& PaletteRgbs();

std::optional<int> ExactColour(Rgb colour);
// Smallest squared RGB distance; on a tie the lower colour number.
int NearestColour(Rgb colour);

}  // namespace bittiler::gra
