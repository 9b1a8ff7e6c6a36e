/*
 * Takes one step back or forward in the history and shows a note naming it, or one saying that
 * there was none to take.
 */
#include "program/history_keys.h"

#include <string>

#include "core/history.h"
#include "core/note_row.h"
#include "platform/catalogue.h"

namespace bittiler {

void UndoKey() {
  if (const auto undone = UndoStep()) {
    ShowNote(TrWith(Msg::NoteUndone, *undone));
  } else {
    ShowNote(std::string(Tr(Msg::NoteNothingToUndo)));
  }
}

void RedoKey() {
  if (const auto redone = RedoStep()) {
    ShowNote(TrWith(Msg::NoteRedone, *redone));
  } else {
    ShowNote(std::string(Tr(Msg::NoteNothingToRedo)));
  }
}

}  // namespace bittiler
