/*
 * Carries out the widen command by handing straight over to WidenPicture.
 */
#include "transforms/widen_command.h"

#include "transforms/rescale.h"

namespace bittiler {

void WidenCommand() {
  WidenPicture();
}

}  // namespace bittiler
