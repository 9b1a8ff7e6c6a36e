#include "program/new_command.h"

#include "core/editor_state.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/recovery.h"
#include "core/unsaved_warning.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "transforms/fresh_picture.h"

namespace bittiler {

void NewCommand(int& marker_row, int& marker_col, int& pen_colour) {
  EditorState& e = Editor();
  if (e.ChangeCount != 0 && !AskDiscardUnsaved(Tr(Msg::AskStartOver))) return;
  DiscardRecoveryCopy();
  ResetForNewPicture(marker_row, marker_col, pen_colour);
  // A new picture begins in the default colours, as at start-up.
  ResetPalette();
  BuildMainScreen(kStartPenColour, 15);
  // A blank picture counts as saved, as at start-up; undo gives back the one thrown away.
  CountChange();
  RecordStep(Tr(Msg::StepStartOver));
  MarkSaved();
}

}  // namespace bittiler
