// Undo and redo, with the note that says what they did.
#pragma once

namespace bittiler {

void UndoKey();
void RedoKey();

}  // namespace bittiler
