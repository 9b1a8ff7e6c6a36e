// The wrap shift: the whole picture moved by whole pixels, what leaves one edge coming back in
// at the opposite one, so a tile's seams can be brought to the middle and painted over.
#pragma once

#include "core/picture_state.h"

namespace bittiler {

// `right` and `down` may be negative or larger than the picture.
PictureState WrappedPicture(const PictureState& picture, int right, int down);
// Moves the picture on the main screen, preview and canvas or tiled view, and counts a change.
void WrapShift(int right, int down);

}  // namespace bittiler
