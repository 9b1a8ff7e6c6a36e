// The file commands of the menu: load, save, delete and compare.
#pragma once

#include <string>

namespace bittiler {

void LoadCommand();
void SaveCommand();
void DeleteCommand();
void CompareCommand();
// Puts the picture in PictureImage on the preview and the canvas, cut to the picture size.
void ShowLoadedPicture();
// Lets the user choose a file and shows its picture with the top-left corner at (x, y), in the
// PictureSize square there.
void ShowComparison(int x, int y, const std::string& side);

// Whether a typed base name can be saved: at most 6 bytes, and nothing that would leave the
// current directory, hide the file or that the file system cannot hold.
bool AcceptableName(const std::string& name);

}  // namespace bittiler
