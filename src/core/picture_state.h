// A whole picture as a value: its size, its pixels and its palette (the machine's one palette,
// which the picture brings with it). It is taken from the preview, the master
// copy, and put back on the main screen; the history keeps one for every step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace bittiler {

class PictureState {
 public:
  PictureState() = default;
  explicit PictureState(int size);

  int Size() const { return size_; }
  int Colour(int col, int row) const;
  void SetColour(int col, int row, int colour);
  const Palette& PaletteEntries() const { return palette_; }
  void SetPaletteEntries(const Palette& palette) { palette_ = palette; }
  // What the pixels take in memory.
  std::size_t Bytes() const { return pixels_.capacity(); }
  bool operator==(const PictureState&) const = default;

 private:
  int size_ = 0;
  // Two pixels a byte, row by row, the left one in the low half: 2 KB for 64 x 64.
  std::vector<std::uint8_t> pixels_;
  Palette palette_ = kDefaultPalette;
};

// The picture the preview shows, in the palette set.
PictureState CapturePicture();
// Puts a picture on the main screen, preview and cells, and sets its palette. A picture of another
// size first rebuilds the screen at its size, as the size change does, keeping the pen colour and
// the drawing mode; the cursor goes to the top-left cell.
void ShowPicture(const PictureState& picture);

}  // namespace bittiler
