// Composes what the PC-98 monitor shows: the shown page through the palette, the text layer
// over it, and the pointer on top.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "platform/machine.h"

namespace bittiler {

inline constexpr Micros kBlinkHalfPeriod = 500'000;

std::uint32_t PaletteColour(std::uint16_t value);  // 12-bit to 0xAARRGGBB
void ComposeFrame(const Machine& machine, Micros now, Frame& frame);
// When the picture next changes by itself (blinking text), kForever if never.
Micros NextBlinkChange(const Machine& machine, Micros now);

}  // namespace bittiler
