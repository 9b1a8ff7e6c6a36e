/*
 * Turns the picture at once; four runs bring it round again.
 */
#include "transforms/rotate_command.h"

#include "transforms/rotate.h"

namespace bittiler {

void RotateCommand() {
  RotatePicture();
}

}  // namespace bittiler
