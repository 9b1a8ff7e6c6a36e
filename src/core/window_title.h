// The window title as desktop programs show an open document: the picture's file name with a
// leading "*" while it has unsaved changes, then the program's name.
#pragma once

#include <string>

namespace bittiler {

std::string PictureWindowTitle();
// Gives the host the title for the picture being edited.
void ShowPictureInWindowTitle();

}  // namespace bittiler
