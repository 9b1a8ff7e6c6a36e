// The picture turned upside down or mirrored left to right, for the Flip command.
#pragma once

namespace bittiler {

void FlipVertical();
void FlipHorizontal();

}  // namespace bittiler
