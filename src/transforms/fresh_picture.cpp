/*
 * Puts shared editor state and the caller's markers and pen back to their starting values;
 * PictureSize must be set beforehand, since both counts copy it.
 */
#include "transforms/fresh_picture.h"

#include "core/editor_state.h"

namespace bittiler {

void ResetForNewPicture(int& marker_row, int& marker_col, int& pen_colour) {
  EditorState& e = Editor();
  e.CursorRow = e.CursorCol = 0;
  marker_row = marker_col = 0;
  pen_colour = kStartPenColour;
  e.CurrentName.clear();
  e.LoadedPath.clear();
  e.GridColour = kStartGridColour;
  e.RowCount = e.ColumnCount = e.PictureSize;
  e.DrawMode = DrawingMode::Plain;
}

}  // namespace bittiler
