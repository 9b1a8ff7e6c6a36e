// What the keys of the main screen do: undo and redo with their note, the four menu boxes, the
// PNG export.
#pragma once

namespace bittiler {

void UndoKey();
void RedoKey();
// Each exactly as its menu box, warnings included.
void SaveKey();
void LoadKey();
void StartOverKey();
void ExitKey();
void ExportKey();

}  // namespace bittiler
