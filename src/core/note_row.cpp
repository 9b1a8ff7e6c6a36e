/*
 * Prints one note at a fixed place on the text layer and remembers how many cells it took, so that
 * just those cells are blanked later.
 */
#include "core/note_row.h"

#include <algorithm>
#include <string>

#include "platform/encoding.h"
#include "platform/text.h"

namespace bittiler {
namespace {

int g_note_cells = 0;  // what the note shown covers

}  // namespace

void ShowNote(std::string_view text) {
  ClearNote();
  const std::string note = CutToCells(text, kNoteCells);
  const int colour = TextColour();
  SetTextColour(kNoteColour);
  Locate(kNoteRow, kNoteColumn);
  PrintText(note);
  SetTextColour(colour);
  g_note_cells = ShiftJisLength(note);
}

void ClearNote() {
  if (g_note_cells == 0) return;
  Locate(kNoteRow, kNoteColumn);
  PrintBlanks(g_note_cells);
  g_note_cells = 0;
}

// Drops the count without touching the screen.
void ForgetNote() {
  g_note_cells = 0;
}

}  // namespace bittiler
