/*
 * Shrinks without asking, dropping three pixels out of four.
 */
#include "transforms/shrink_command.h"

#include "transforms/rescale.h"

namespace bittiler {

void ShrinkCommand() {
  ShrinkPicture();
}

}  // namespace bittiler
