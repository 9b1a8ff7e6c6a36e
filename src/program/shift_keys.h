// The wrap shift of tile work: Ctrl+arrows by one pixel, Ctrl+Shift+arrows by half the picture.
#pragma once

namespace bittiler {

void ShiftLeftKey();
void ShiftRightKey();
void ShiftUpKey();
void ShiftDownKey();
void HalfShiftLeftKey();
void HalfShiftRightKey();
void HalfShiftUpKey();
void HalfShiftDownKey();

}  // namespace bittiler
