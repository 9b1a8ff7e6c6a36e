/*
 * Turns eight argument-free key handlers into calls of WrapShift, each giving a step of -1, 0 or 1
 * per axis, negative for left and up.
 */
#include "program/shift_keys.h"

#include "core/editor_state.h"
#include "transforms/wrap_shift.h"

namespace bittiler {
namespace {

// By one pixel, or by half the picture's size.
void Shift(int right, int down, bool half) {
  // At picture size 32 the half shift is 16 pixels.
  const int by = half ? Editor().PictureSize / 2 : 1;
  WrapShift(right * by, down * by);
}

}  // namespace

void ShiftLeftKey() {
  Shift(-1, 0, false);
}
void ShiftRightKey() {
  Shift(1, 0, false);
}
void ShiftUpKey() {
  Shift(0, -1, false);
}
void ShiftDownKey() {
  Shift(0, 1, false);
}
void HalfShiftLeftKey() {
  Shift(-1, 0, true);
}
void HalfShiftRightKey() {
  Shift(1, 0, true);
}
void HalfShiftUpKey() {
  Shift(0, -1, true);
}
void HalfShiftDownKey() {
  Shift(0, 1, true);
}

}  // namespace bittiler
