// The keys of the selection and of drawing by keyboard.
#pragma once

namespace bittiler {

void CopyKey();
void CutKey();
void PasteKey();
// A picture file chosen in the file selector, pasted as the copy is.
void StampKey();
void ClearSelectionKey();
void SelectAllKey();
void CursorLeftKey();
void CursorRightKey();
void CursorUpKey();
void CursorDownKey();
void PressAtCursorKey();
void RightPressAtCursorKey();

}  // namespace bittiler
