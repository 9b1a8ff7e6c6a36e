/*
 * Takes the editor from its options to its exit status: reset, mouse check, optional start
 * picture, recovery offer, then the main loop. A picture taken back from recovery comes first;
 * otherwise the start picture, the size option or the title screen decides the size. The loop is
 * left by a thrown ProgramEnd, which is caught here.
 */
#include "program/program.h"

#include <iostream>
#include <optional>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/recovery.h"
#include "files/file_commands.h"
#include "files/palette_beside.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/mouse.h"
#include "platform/run_time_error.h"
#include "platform/save_temporaries.h"
#include "platform/text.h"
#include "program/main_loop.h"
#include "program/recovery_offer.h"
#include "program/reset.h"
#include "program/start_picture.h"
#include "program/startup.h"

namespace bittiler {

int RunEditor(const std::vector<std::string>& arguments, Host& host) {
  const CommandLine line = ParseCommandLine(arguments);
  if (line.action != CommandLine::Action::Run) {
    std::cerr << "bittiler: " << (line.problem.empty() ? "not an editor run" : line.problem)
              << "\n";
    return 2;
  }
  return RunEditorWith(line.editor, host);
}

int RunEditorWith(const EditorOptions& options, Host& host) {
  ResetProgram(host, options.drives);
  // A save killed last time left its temporary file here.
  save_temporaries::RemoveStale(drives::CurrentHostDirectory(drives::Current()));
  SetLanguage(options.language.value_or(Language::ja));
  try {
    Mouse::MouseReset();
  } catch (const RunTimeError& failure) {
    std::cerr << "bittiler: " << failure.what() << "\n";
    return 1;
  }
  std::optional<StartPicture> start;
  if (!options.picture.empty()) {
    // A failed read does not stop the start. It is reported on stderr, and again on the title
    // screen when no size option skips that screen.
    start = ReadStartPicture(options.picture);
    if (start->failure) std::cerr << StartFailureLine(*start) << "\n";
  }
  StartRecovery();
  try {
    SetPages(1, 1);
    ClearScreen();
    // Stays empty unless the size was clicked on the title screen; the loop then has no second
    // click to let pass.
    std::optional<ClickMark> choice;
    if (!OfferLeftovers()) {
      EditorState& e = Editor();
      if (start && !start->failure) {
        // The size must be set before StartEditing, which works out the rows, columns and cell
        // size from it.
        e.PictureSize = start->size;
        e.LoadedPath = start->dos_path;
        CaptureBlankBlocks();
      } else if (options.size) {
        e.PictureSize = *options.size;
        CaptureBlankBlocks();
      } else {
        ShowTitle();
        if (start) ShowStartFailure(*start);
        choice = ChooseSize();
      }
      StartEditing();
      // Shown after StartEditing, which rebuilds the screen and resets the palette and would undo
      // both calls.
      if (start && !start->failure) {
        ShowLoadedPicture();
        TakePaletteBeside(start->palette, start->dos_path);
        // The picture the editor opened with is where the history begins, as saved.
        ResetHistory();
      }
    }
    MainLoop(choice);
  } catch (const ProgramEnd& end) {
    // Closing the window at the recovery question arrives here too, as it throws the same
    // ProgramEnd.
    EndRecovery();
    ResetPalette();
    return end.exit_status;
  }
}

}  // namespace bittiler
