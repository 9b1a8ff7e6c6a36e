// The picture's own palette: the machine has one, so setting it colours the whole screen.
#pragma once

#include "platform/display.h"

namespace bittiler {

// The palette becomes the picture's (a load, an undo or redo), the lines kept readable.
void SetPicturePalette(const Palette& palette);

}  // namespace bittiler
