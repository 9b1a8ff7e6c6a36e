/*
 * Moves a picture with wrap-around by writing each pixel to its shifted place in a second picture,
 * then shows the result and counts one change.
 */
#include "transforms/wrap_shift.h"

#include "core/editor_state.h"

namespace bittiler {
namespace {

int Wrap(int value, int size) {
  // The remainder keeps the sign of `value`: -1 % 16 is -1, which becomes 15.
  const int rest = value % size;
  return rest < 0 ? rest + size : rest;
}

}  // namespace

PictureState WrappedPicture(const PictureState& picture, int right, int down) {
  const int n = picture.Size();
  PictureState moved(n);
  moved.SetPaletteEntries(picture.PaletteEntries());
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      moved.SetColour(Wrap(col + right, n), Wrap(row + down, n), picture.Colour(col, row));
    }
  }
  return moved;
}

void WrapShift(int right, int down) {
  ShowPicture(WrappedPicture(CapturePicture(), right, down));
  CountChange();
}

}  // namespace bittiler
