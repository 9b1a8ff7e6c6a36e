// What Resize and New share: the editing state of a picture just begun.
#pragma once

namespace bittiler {

// Cursor and markers at the top-left cell, pen 7, plain pen, no file names, grid colour 12,
// RowCount and ColumnCount from PictureSize. The colour-change colours are kept.
void ResetForNewPicture(int& marker_row, int& marker_col, int& pen_colour);

}  // namespace bittiler
