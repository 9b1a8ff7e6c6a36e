#include "core/keyboard_drawing.h"

#include <algorithm>
#include <optional>

#include "core/canvas.h"
#include "core/canvas_marks.h"
#include "core/drawing_tool.h"
#include "core/editor_state.h"
#include "core/mirror_pens.h"
#include "core/selection.h"
#include "core/shape_draft.h"
#include "core/tiled_view.h"
#include "core/tool_canvas.h"

namespace bittiler {
namespace {

struct KeyShape {
  std::optional<ShapeDraft> draft;  // a shape; none for a selection being made
  PicturePoint anchor;
  PicturePoint end;    // a point of the view, past the edges in the tiled view
  PictureState shown;  // the screen as the shape last left it
};

std::optional<KeyShape> g_key_shape;

// A shape begun by Space holds only while the screen shows what it left there: a load, an undo
// or a drop in between put another picture there, which the shape must not paint over with
// the one it began on.
void ForgetKeyShapeIfReplaced() {
  if (g_key_shape && CapturePicture() != g_key_shape->shown) g_key_shape.reset();
}

void NoteKeyShapeShown() {
  if (g_key_shape) g_key_shape->shown = CapturePicture();
}

// The cursor where the last click was, until an arrow moves it.
PicturePoint Cursor() {
  const EditorState& e = Editor();
  return KeyCursor().value_or(PicturePoint{e.CursorRow, e.CursorCol});
}

// The pointer's place for what a press at the cursor does: the middle of its cell, or of its
// pixel in the centre copy.
void PointAt(PicturePoint cell) {
  EditorState& e = Editor();
  if (e.TiledView) {
    const int s = TileScale(e.PictureSize);
    const int edge = e.PictureSize * s;
    e.PointerX = kTilesLeft + edge + cell.col * s + s / 2;
    e.PointerY = kTilesTop + edge + cell.row * s + s / 2;
  } else {
    e.PointerX = kCanvasLeft + cell.col * e.CellSize + e.CellSize / 2;
    e.PointerY = kCanvasTop + cell.row * e.CellSize + e.CellSize / 2;
  }
  e.CursorRow = cell.row;
  e.CursorCol = cell.col;
}

void ShowCursorAt(PicturePoint cell) {
  EditorState& e = Editor();
  FollowHover(false);  // the keys lead now; the pointer's cell shows again once it moves
  SetKeyCursor(cell);
  PointAt(cell);
  ShowPosition(e.MarkerRow, e.MarkerCol);
}

}  // namespace

bool ArrowKey(int rows, int cols) {
  ForgetKeyShapeIfReplaced();
  const int n = Editor().PictureSize;
  if (!g_key_shape && SelectionRect() && CurrentTool() == DrawingTool::Select) {
    return MoveSelection(rows, cols);
  }
  const PicturePoint from = Cursor();
  const PicturePoint to{from.row + rows, from.col + cols};
  const auto wrapped = InPicture(to);
  const PicturePoint shown =
      wrapped ? *wrapped : PicturePoint{std::clamp(to.row, 0, n - 1), std::clamp(to.col, 0, n - 1)};
  ShowCursorAt(shown);
  if (!g_key_shape) return false;
  // The far corner goes on past the edge in the tiled view, as a drag into the next copy does;
  // on the grid it stops where the cursor stops.
  KeyShape& shape = *g_key_shape;
  shape.end.row += shown.row != from.row ? rows : 0;
  shape.end.col += shown.col != from.col ? cols : 0;
  if (shape.draft) {
    shape.draft->Follow(shape.end, false);
  } else {
    Select(shape.anchor, shape.end);
  }
  NoteKeyShapeShown();
  return false;
}

bool PressAtKeyCursor(MouseButton button) {
  ForgetKeyShapeIfReplaced();
  EditorState& e = Editor();
  const PicturePoint cell = Cursor();
  ShowCursorAt(cell);
  const bool left = button == MouseButton::Left;
  const int colour = left ? e.PenColour : 0;
  const DrawingMode mode = left ? e.DrawMode : DrawingMode::Plain;
  const DrawingTool tool = CurrentTool();
  if (g_key_shape) {
    KeyShape shape = std::move(*g_key_shape);
    g_key_shape.reset();
    return shape.draft && shape.draft->Finish();
  }
  switch (tool) {
    case DrawingTool::Pen: {
      const int changes = e.ChangeCount;
      (left ? PenForMode(e.DrawMode) : PenNormal)(colour);
      return e.ChangeCount != changes;
    }
    case DrawingTool::Fill:
      return FillAt(cell, colour, Connectivity::Four, mode);
    case DrawingTool::Select:
      g_key_shape = KeyShape{std::nullopt, cell, cell, {}};
      Select(cell, cell);
      NoteKeyShapeShown();
      return false;
    default:
      g_key_shape = KeyShape{ShapeDraft(tool, cell, colour, mode), cell, cell, {}};
      NoteKeyShapeShown();
      return false;
  }
}

bool KeyShapePending() {
  ForgetKeyShapeIfReplaced();
  return g_key_shape.has_value();
}

void DropKeyShape() {
  ForgetKeyShapeIfReplaced();
  if (!g_key_shape) return;
  if (g_key_shape->draft) {
    g_key_shape->draft->Drop();
  } else {
    Deselect();
  }
  g_key_shape.reset();
}

void DropHalfMadeShape() {
  ForgetKeyShapeIfReplaced();
  if (g_key_shape && g_key_shape->draft) DropKeyShape();
}

std::optional<PictureState> PictureUnderKeyShape() {
  ForgetKeyShapeIfReplaced();
  if (!g_key_shape || !g_key_shape->draft) return std::nullopt;
  return g_key_shape->draft->Before();
}

void ForgetKeyDrawing() {
  g_key_shape.reset();
}

}  // namespace bittiler
