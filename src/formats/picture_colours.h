// The 16 default colours as 8-bit RGB, as the screen shows them, and images of RGB pixels taken
// back to colour numbers: what a PNG of a picture holds, wherever it comes from (bittiler-gra,
// a file dropped on the window, the browser's import).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bittiler {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr int kPictureColours = 16;

// A 12-bit palette word (green<<8|red<<4|blue) as the screen shows it: each level times 17.
Rgb PaletteWordRgb(std::uint16_t word);
// Entry `index` of the default palette.
Rgb PaletteRgb(int index);
const std::array<Rgb, kPictureColours>& PaletteRgbs();

std::optional<int> ExactColour(Rgb colour);
// Smallest squared RGB distance; on a tie the lower colour number.
int NearestColour(Rgb colour);

// Own: the picture's own colours, each taken to the nearest of the machine's 4096, become its
// palette (at most 16); a colour of the default palette keeps its entry where it can.
enum class ColourMatch { Exact, Nearest, Own };

struct PictureColours {
  std::vector<std::uint8_t> colours;  // row by row, 0-15
  std::size_t moved = 0;              // pixels Nearest changed
  // Own: the palette gathered, when it is not the default one.
  std::optional<std::array<std::uint16_t, kPictureColours>> palette;
};

// RGBA pixels, row by row, to colour numbers; a fully transparent pixel is colour 0, other
// alpha is ignored. With Exact a colour off the palette is refused: false, the reason in `error`;
// with Own so is a 17th colour.
bool ColoursFromRgba(int width, std::span<const std::uint8_t> rgba, ColourMatch match,
                     PictureColours& picture, std::string& error);

}  // namespace bittiler
