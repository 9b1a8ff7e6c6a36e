// What Rotate does: a quarter turn clockwise.
#pragma once

namespace bittiler {

void RotatePicture();

}  // namespace bittiler
