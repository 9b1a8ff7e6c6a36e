// The rectangle selection: an area of the picture, outlined on the canvas, whose pixels can be
// moved (colour 0 left behind), copied, cut and cleared, and the copy that a paste puts back as a
// new selection. The copy lives on through loads, size changes and starting over, so a tile
// copied from one picture is pasted into another. Nothing is ever written outside the picture:
// on the grid what a selection moves past an edge is kept with it but not shown, in the tiled
// view it comes in at the other side.
#pragma once

#include <optional>

#include "core/picture_clip.h"
#include "core/picture_point.h"

namespace bittiler {

// The selected rectangle, its top-left a point of the picture in the tiled view; on the grid it
// may lie partly outside the picture once moved there.
std::optional<PictureRect> SelectionRect();
// Selects the rectangle between two points of the view (PointerPoint's), kept inside the
// picture on the grid.
void Select(PicturePoint a, PicturePoint b);
void SelectAll();
// No selection any more; the pixels it moved stay where they are.
void Deselect();
// Whether the selection covers this point of the view (wrapping in the tiled view).
bool SelectionHolds(PicturePoint p);
// The selected pixels `rows` down and `cols` right, lifted at the first move of a selection so
// that colour 0 is left behind, and whatever they pass over shown again after them. True when
// the picture changed; the change is counted.
bool MoveSelection(int rows, int cols);
// The selected pixels become the copy; false without a selection.
bool CopySelection();
// Copies, then clears; true when the picture changed (counted).
bool CutSelection();
// The selected pixels become colour 0; true when the picture changed (counted).
bool ClearSelection();
bool HasCopy();
// The copy, or these pixels, put into the picture with their top-left at `at` (a point of the
// view) and selected there, lifted so that a move carries them on; counted as a change.
bool PasteCopy(PicturePoint at);
bool PastePixels(const PictureClip& pixels, PicturePoint at);
// A selection that no longer fits the picture (another size after a load or undo) is dropped.
void FitSelectionToPicture();
// Program start: no selection and no copy.
void ForgetSelection();

}  // namespace bittiler
