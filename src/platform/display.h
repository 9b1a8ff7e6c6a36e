// Graphics pages and palette: the drawing operations the editor needs of the PC-98 screen.
// Coordinates are screen pixels; everything is clipped to the 640 x 400 screen.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace bittiler {

// 16 entries of 12-bit values green * 256 + red * 16 + blue, as the machine's palette holds them.
using Palette = std::array<std::uint16_t, kPaletteSize>;

inline constexpr Palette kDefaultPalette = {0x000, 0x00F, 0x0F0, 0x0FF, 0xF00, 0xF0F, 0xFF0, 0xFFF,
                                            0x777, 0x00A, 0x0A0, 0x0AA, 0xA00, 0xA0A, 0xAA0, 0xAAA};

void SetPages(int active, int shown);
int ActivePage();
int ShownPage();
void ClearScreen();  // the text layer and the active page
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // -1 off screen
void DrawLine(int x1, int y1, int x2, int y2, int colour);
void DrawBox(int x1, int y1, int x2, int y2, int colour);
void FillBox(int x1, int y1, int x2, int y2, int colour);
void FloodFill(int x, int y, int colour, int border);
void SetPaletteEntry(int index, int value);
void ResetPalette();
// All 16 entries at once, as a picture brings its own.
void SetPalette(const Palette& palette);
Palette CurrentPalette();

}  // namespace bittiler
