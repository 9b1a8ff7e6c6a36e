/*
 * Packs a picture two pixels to a byte and carries it to and from the screen. Capturing reads the
 * preview's pixels and the current palette; showing compares the picture with the preview and
 * repaints what differs, both there and in the magnified cells. The size has to be settled first,
 * since a rebuild clears the screen that the comparison reads.
 */
#include "core/picture_state.h"

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/main_screen.h"
#include "core/picture_palette.h"
#include "platform/display.h"

namespace bittiler {
namespace {

std::size_t PixelAt(int size, int col, int row) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
         static_cast<std::size_t>(col);
}

void RebuildScreenAt(int size) {
  EditorState& e = Editor();
  ClearScreen();
  e.PictureSize = size;
  CaptureBlankBlocks();
  e.CellSize = CellSizeFor(size);
  e.RowCount = e.ColumnCount = size;
  e.CursorRow = e.CursorCol = 0;
  e.MarkerRow = e.MarkerCol = 0;
  BuildMainScreen(e.PenColour, 15);
}

}  // namespace

// The + 1 rounds an odd number of pixels up to a whole byte: 3 x 3 pixels take 5 bytes.
PictureState::PictureState(int size)
    : size_(size),
      pixels_((static_cast<std::size_t>(size) * static_cast<std::size_t>(size) + 1) / 2) {}

int PictureState::Colour(int col, int row) const {
  const std::size_t at = PixelAt(size_, col, row);
  const std::uint8_t pair = pixels_[at / 2];
  // At size 16, column 3 of row 1 is pixel 19, the high half of byte 9.
  return at % 2 == 0 ? pair & 0x0F : pair >> 4;
}

void PictureState::SetColour(int col, int row, int colour) {
  const std::size_t at = PixelAt(size_, col, row);
  std::uint8_t& pair = pixels_[at / 2];
  // Just the low four bits count, so 16 is stored as 0 and the other pixel in the byte stays as it
  // was.
  const auto nibble = static_cast<std::uint8_t>(colour & 0x0F);
  pair = at % 2 == 0 ? static_cast<std::uint8_t>((pair & 0xF0) | nibble)
                     : static_cast<std::uint8_t>((pair & 0x0F) | nibble << 4);
}

PictureState CapturePicture() {
  const int size = Editor().PictureSize;
  PictureState picture(size);
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      picture.SetColour(col, row, GetPixel(kPreviewX + col, kPreviewY + row));
    }
  }
  picture.SetPaletteEntries(CurrentPalette());
  return picture;
}

void ShowPicture(const PictureState& picture) {
  const int size = picture.Size();
  if (size != Editor().PictureSize) RebuildScreenAt(size);
  if (picture.PaletteEntries() != CurrentPalette()) SetPicturePalette(picture.PaletteEntries());
  // Only the pixels that differ are drawn again: undoing a stroke repaints a few cells.
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      const int colour = picture.Colour(col, row);
      if (GetPixel(kPreviewX + col, kPreviewY + row) == colour) continue;
      PutPixel(kPreviewX + col, kPreviewY + row, colour);
      FillCell(row, col, colour);
    }
  }
}

}  // namespace bittiler
