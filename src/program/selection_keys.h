// The keys of the selection and of drawing by keyboard.
#pragma once

namespace bittiler {

void CopyKey();
void CutKey();
void PasteKey();
void ClearSelectionKey();
void SelectAllKey();
void CursorLeftKey();
void CursorRightKey();
void CursorUpKey();
void CursorDownKey();
void SpaceKey();
void BackSpaceKey();

}  // namespace bittiler
