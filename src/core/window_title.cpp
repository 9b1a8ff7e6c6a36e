#include "core/window_title.h"

#include "core/editor_state.h"
#include "core/main_screen.h"
#include "platform/window_title.h"

namespace bittiler {

std::string PictureWindowTitle() {
  const EditorState& e = Editor();
  const bool unsaved = e.ChangeCount != 0;
  std::string name = FileNameLine();
  // A loaded picture's line is its whole DOS path; the title wants the file's own name.
  if (const auto cut = name.rfind('\\'); cut != std::string::npos) name.erase(0, cut + 1);
  if (name.empty() && !unsaved) return "bittiler";
  if (name.empty()) name = "untitled";
  return (unsaved ? "*" : "") + name + " — bittiler";
}

void ShowPictureInWindowTitle() {
  SetWindowTitle(PictureWindowTitle());
}

}  // namespace bittiler
