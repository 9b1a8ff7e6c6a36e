// Resize, "規格変更": the picture moved to another size, 16, 32 or 64, keeping what of it the new
// size can hold at the top-left corner.
#pragma once

namespace bittiler {

// Offers the three sizes and cancel. A size, even the one in use, rebuilds the main screen
// and resets the pen colour it is given to 7.
void ResizeCommand(int& pen_colour);

}  // namespace bittiler
