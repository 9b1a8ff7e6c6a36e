// The palette editor: the picture's own 16 colours, each entry 4 bits of green, red and blue
// as the machine has them. It takes the dialog page; the one palette colours the main screen
// as it changes. The changes of one entry in one visit are one step of the history; putting
// the default palette back is one more.
#pragma once

#include <cstdint>

#include "platform/display.h"

namespace bittiler {

enum class PaletteChannel { Green = 0, Red = 1, Blue = 2 };

inline constexpr int kPaletteLevels = 16;

int ChannelLevel(std::uint16_t entry, PaletteChannel channel);
std::uint16_t WithChannelLevel(std::uint16_t entry, PaletteChannel channel, int level);

// Runs the editor until Esc, Return or a right click (or the window is asked to close, or a
// file dropped on it), starting at the pen colour's entry, or at `entry`.
void PaletteEditor();
void PaletteEditorAt(int entry);

}  // namespace bittiler
