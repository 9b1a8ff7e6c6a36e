/*
 * Enlarges at once, with no question asked and no options.
 */
#include "transforms/enlarge_command.h"

#include "transforms/rescale.h"

namespace bittiler {

void EnlargeCommand() {
  EnlargePicture();
}

}  // namespace bittiler
