// The keys of tile work: T for the tiled view, Ctrl+arrows for the wrap shift by one pixel,
// Ctrl+Shift+arrows by half the picture.
#pragma once

namespace bittiler {

void TiledViewKey();
void ShiftLeftKey();
void ShiftRightKey();
void ShiftUpKey();
void ShiftDownKey();
void HalfShiftLeftKey();
void HalfShiftRightKey();
void HalfShiftUpKey();
void HalfShiftDownKey();

}  // namespace bittiler
