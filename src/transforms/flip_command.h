// Flip, "対称移動": asks which way in the choice panel, and flips the picture.
#pragma once

namespace bittiler {

void FlipCommand();

}  // namespace bittiler
