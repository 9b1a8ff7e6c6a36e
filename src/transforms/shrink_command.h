// Shrink, "縮    小": the picture halved into its top-left quarter.
#pragma once

namespace bittiler {

void ShrinkCommand();

}  // namespace bittiler
