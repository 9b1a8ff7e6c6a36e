#include "files/command_guard.h"

#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/run_time_error.h"
#include "platform/text.h"

namespace bittiler {

BackToMainScreen::~BackToMainScreen() {
  if (std::uncaught_exceptions() <= exceptions_) return;
  try {
    Mouse::MouseTextMode(false);
  } catch (const RunTimeError&) {
    // Without a pointer driver there is no pointer to give back.
  }
  SetPages(1, 1);
  SetTextColour(7);
}

}  // namespace bittiler
