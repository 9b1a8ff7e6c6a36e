#include "platform/screen_outlines.h"

#include <utility>

#include "platform/machine.h"

namespace bittiler {

void ShowOutlines(std::vector<ScreenOutline> outlines) {
  Machine& machine = TheMachine();
  if (machine.outlines == outlines) return;
  machine.outlines = std::move(outlines);
  // Shown with the next frame; no wake-up of a poll, which would spin a held button's passes.
  machine.frame_dirty = true;
}

const std::vector<ScreenOutline>& ShownOutlines() {
  return TheMachine().outlines;
}

}  // namespace bittiler
