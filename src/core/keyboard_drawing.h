// Drawing without a mouse: the arrow keys move a cell cursor over the canvas (in the tiled view
// over the centre copy, wrapping), Space does at the cursor what a left press does and Backspace
// what a right press does. A shape or a selection starts at one Space and ends at the next, the
// arrows moving its far corner between. With a selection made, the arrows move the selection.
#pragma once

#include <optional>

#include "core/picture_state.h"
#include "platform/host.h"

namespace bittiler {

// Each true when it changed the picture, for its history step.
bool ArrowKey(int rows, int cols);
bool PressAtKeyCursor(MouseButton button);
// A shape or selection begun by Space and not yet ended.
bool KeyShapePending();
// Esc: a shape begun by Space is dropped, a selection begun by it forgotten.
void DropKeyShape();
// Before any other command: a shape begun by Space is dropped, so that nothing takes its pixels
// for the picture's; a selection being made stays, for the commands that act on it.
void DropHalfMadeShape();
// The picture under a shape begun by Space or Backspace, while one shows; what a save would keep.
std::optional<PictureState> PictureUnderKeyShape();
// Program start: nothing pending.
void ForgetKeyDrawing();

}  // namespace bittiler
