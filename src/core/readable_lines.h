// The editor's own lines (grid, swatch outlines, menu boxes, markers) are drawn in palette
// entries like the picture, and the machine has one palette: a picture's own colours can hide
// them (entry 12 black hides the grid on the black background). At each redraw the lines take
// the entry meant for them when it stands out from the background, entry 0, and otherwise the
// entry that stands out most. The default palette keeps them as they always were.
#pragma once

#include "platform/display.h"

namespace bittiler {

inline constexpr int kMenuLineColour = 3;

// How far two entries lie apart, in levels weighted by how much the eye sees of each channel.
int LevelDistance(std::uint16_t a, std::uint16_t b);
// The distance from the background at which a line still reads clearly.
inline constexpr int kReadableDistance = 100;
// `wanted` when it stands out from entry 0; else the entry (1-15) that stands out most, the
// lowest of equals.
int ReadableColour(const Palette& palette, int wanted);

// The colour the menu boxes and markers are drawn in now.
int MenuColour();
// The grid's and the menu's colours for the palette set now, taken before the main screen is
// drawn.
void ChooseLineColours();
// After a palette change, on the main screen's page: lines whose colour no longer stands out
// are drawn again in one that does. Nothing changes while their colours still read.
void KeepLinesReadable();

}  // namespace bittiler
