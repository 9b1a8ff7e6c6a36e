// What Enlarge, Widen and Shrink do: the picture doubled or halved inside its square, always
// about its top-left corner. Pixels are repeated or dropped, never mixed.
#pragma once

namespace bittiler {

// The top-left quarter, doubled both ways, fills the picture.
void EnlargePicture();
// The top-left quarter, doubled in width, fills the top half; the bottom half becomes blank.
void WidenPicture();
// The top-left pixel of every 2 x 2 block goes to the top-left quarter; the rest becomes blank.
void ShrinkPicture();

}  // namespace bittiler
