// A short note on the text layer's message row beside the menu, where the warnings appear too:
// what undo or redo just did. Only the text layer changes, and the next click takes it away.
#pragma once

#include <string_view>

namespace bittiler {

inline constexpr int kNoteRow = 14;
inline constexpr int kNoteColumn = 51;
inline constexpr int kNoteColour = 5;
// Cells a note may take: the rest of the row.
inline constexpr int kNoteCells = 80 + 1 - kNoteColumn;

// Replaces the note shown, if any; cut to kNoteCells.
void ShowNote(std::string_view text);
// Takes the note away; nothing happens when none is shown.
void ClearNote();
// Program start: no note.
void ForgetNote();

}  // namespace bittiler
