/*
 * Compares the title with the machine's copy and updates that copy before calling the host.
 */
#include "platform/window_title.h"

#include "platform/machine.h"

namespace bittiler {

void SetWindowTitle(std::string_view title) {
  Machine& machine = TheMachine();
  if (machine.window_title == title) return;
  machine.window_title = title;
  TheHost().SetTitle(title);
}

}  // namespace bittiler
