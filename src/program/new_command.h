// New, "やり直し": the picture thrown away for a blank one of the same size, after a warning when
// it holds unsaved changes.
#pragma once

namespace bittiler {

void NewCommand(int& marker_row, int& marker_col, int& pen_colour);

}  // namespace bittiler
