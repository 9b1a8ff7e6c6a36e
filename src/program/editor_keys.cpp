/*
 * Lets keys drive undo, redo, four menu boxes and the export: the first two end by showing a note
 * of the result, while the others clear the note and then start the command.
 */
#include "program/editor_keys.h"

#include <string>

#include "core/error_display.h"
#include "core/history.h"
#include "core/note_row.h"
#include "files/file_commands.h"
#include "platform/catalogue.h"
#include "program/main_loop.h"

namespace bittiler {

void UndoKey() {
  // An empty result means there was no step to undo.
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

namespace {

// A command takes the note away first, as the click on its box would.
void PressBox(MenuColumn column, int band) {
  ClearNote();
  RunMenuBox(column, band);
}

}  // namespace

void SaveKey() {
  PressBox(MenuColumn::Right, 1);
}

void LoadKey() {
  PressBox(MenuColumn::Left, 1);
}

void StartOverKey() {
  PressBox(MenuColumn::Right, 7);
}

void ExitKey() {
  PressBox(MenuColumn::Left, 7);
}

void ExportKey() {
  // No menu box is run here, so the note is cleared directly.
  ClearNote();
  RunGuarded(ExportCommand);
}

}  // namespace bittiler
