// The emulated pointer driver behind interrupt 33h, and how host pointer events reach it.
#pragma once

#include <cstdint>

namespace bittiler {

// The driver requests the program makes, by their AX numbers.
enum class PointerRequest : std::uint16_t {
  Reset = 0,
  Show = 1,
  Hide = 2,
  ReadState = 3,
  HorizontalRange = 7,
  VerticalRange = 8,
  TextCursor = 10,
};

// Carries out driver request AX with BX, CX, DX; leaves the driver's answers in the registers.
// With no driver installed nothing answers and the registers stay as they were.
void PointerDriverRequest(std::uint16_t& ax, std::uint16_t& bx, std::uint16_t& cx,
                          std::uint16_t& dx);
// The host pointer moved; the driver keeps it inside the confinement.
void PointerDriverMoveTo(int x, int y);
bool PointerDriverShown();

}  // namespace bittiler
