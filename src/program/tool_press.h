// A press on the canvas while a tool other than the pen is chosen.
#pragma once

#include "platform/host.h"

namespace bittiler {

// The fill at once; a shape from the press, following the pointer, to the release; each a step
// of the history. The left button draws in the pen colour, mirrored in a mirrored mode; the
// right button in colour 0, as the right pen does.
void ToolPress(MouseButton button);

}  // namespace bittiler
