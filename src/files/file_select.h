// Module DlogMgr: the file selector, a modal dialog on the text layer that lists the matching
// files of one directory beside its sub-directories and the drives, and returns the chosen path.
#pragma once

#include <string>

namespace bittiler::DlogMgr {

// The dialog area and its two boxes, as text rows and columns.
inline constexpr int kDialogTop = 5, kDialogLeft = 3, kDialogBottom = 22, kDialogRight = 70;
inline constexpr int kFileBoxTop = 11, kFileBoxLeft = 5, kFileBoxBottom = 19, kFileBoxRight = 50;
inline constexpr int kDirBoxLeft = 51, kDirBoxRight = 68;
inline constexpr int kFirstEntryRow = 12;
inline constexpr int kEntryRows = 7;
inline constexpr int kFileColumn = 7;
inline constexpr int kDirColumn = 53;
inline constexpr int kEntryWidth = 14;
inline constexpr int kPromptRow = 7;
inline constexpr int kPathRow = 9;
inline constexpr int kLineColumn = 7;
inline constexpr int kLineWidth = 60;

// Returns BrowsePath + the chosen name ("A:\WORK\CAT16.GRA"), or "" when the user cancels.
// PrepareDialog must have run. The current directory and the text under the dialog are as they
// were on return, also when a run-time error leaves the dialog.
std::string FileSelect(const std::string& pattern, const std::string& prompt);
// Blanks the text layer and the active page and selects the text-cell pointer.
void PrepareDialog();
void SetButtons(int col, int row);
// col < 0: draws both buttons and returns 0. Otherwise follows the pointer while the left
// button is held and returns what it was released on: 1 confirm, 2 cancel, 0 neither.
int DialogButtons(int col, int row);
void MousePosText(int& row, int& col, bool& left, bool& right);

// The directory the next dialog opens in; "" until one was browsed.
const std::string& BrowsePath();
// Program start: nothing browsed, nothing highlighted, no buttons placed.
void ResetModule();

}  // namespace bittiler::DlogMgr
