// Module Mouse: the editor's only way to the pointer, over the emulated interrupt-33h driver.
#pragma once

#include <cstdint>

namespace bittiler::Mouse {

struct Registers {
  std::uint16_t function = 0;    // AX
  std::uint16_t buttons = 0;     // BX
  std::uint16_t horizontal = 0;  // CX
  std::uint16_t vertical = 0;    // DX
};

void MouseCall(Registers& registers);
bool MousePresent();
void MouseReset();
void MouseShow();
void MouseHide();
void MouseState(int& y, int& x, bool& left, bool& right);
void MouseConfine(int top, int left, int bottom, int right);
void MouseTextMode(bool on);

bool PointerVisible();
// The pointer is the text-cell cursor of the dialogs (MouseTextMode).
bool InTextMode();
// Where the driver has the pointer now, without taking new input as MouseState does.
void LastPosition(int& y, int& x);
// Back to program start: hidden, no driver found yet.
void ResetModule();

}  // namespace bittiler::Mouse
