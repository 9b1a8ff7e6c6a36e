/*
 * Asks only when ChangeCount is not zero; the recovery copy goes before ShowFarewell, which never
 * returns.
 */
#include "exit/quit_command.h"

#include "core/editor_state.h"
#include "core/recovery.h"
#include "core/unsaved_warning.h"
#include "exit/farewell.h"
#include "platform/catalogue.h"

namespace bittiler {

void QuitCommand() {
  if (Editor().ChangeCount != 0) {
    if (!AskDiscardUnsaved(Tr(Msg::AskQuit))) return;
  }
  DiscardRecoveryCopy();
  ShowFarewell();
}

}  // namespace bittiler
