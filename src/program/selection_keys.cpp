/*
 * Gives the selection and keyboard-drawing keys their commands, as thin calls into the selection,
 * tool and canvas code. Paste and stamp share one rule for where the picture lands, and both
 * switch to the Select tool before placing it.
 */
#include "program/selection_keys.h"

#include <optional>

#include "core/canvas.h"
#include "core/canvas_marks.h"
#include "core/drawing_tool.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/keyboard_drawing.h"
#include "core/selection.h"
#include "core/tool_canvas.h"
#include "files/file_commands.h"
#include "platform/catalogue.h"

namespace bittiler {
namespace {

// Where a paste goes: the keyboard cursor once the arrows moved it, else the pointer's cell.
PicturePoint PastePoint() {
  if (const auto cursor = KeyCursor()) return *cursor;
  return PointerPoint();
}

void Arrow(int rows, int cols) {
  ArrowKey(rows, cols);
}

void Press(MouseButton button) {
  // The step's name is taken before the press, so it names the tool that was current when the key
  // was struck. A press that returns false records no step.
  const Msg step = StepName(CurrentTool());
  if (PressAtKeyCursor(button)) RecordStep(Tr(step));
}

}  // namespace

void CopyKey() {
  CopySelection();
}

void CutKey() {
  CutSelection();
}

void PasteKey() {
  // With nothing copied the key leaves the shape in progress and the current tool as they were.
  if (!HasCopy()) return;
  DropKeyShape();
  ChooseTool(DrawingTool::Select);
  PasteCopy(PastePoint());
}

void StampKey() {
  DropKeyShape();
  const std::optional<PictureClip> stamp = ChooseStampPicture();
  // Without a chosen picture the tool stays as it was, though the shape in progress has already
  // been dropped.
  if (!stamp) return;
  ChooseTool(DrawingTool::Select);
  PastePixels(*stamp, PastePoint());
}

void ClearSelectionKey() {
  ClearSelection();
}

void SelectAllKey() {
  DropKeyShape();
  ChooseTool(DrawingTool::Select);
  SelectAll();
}

void CursorLeftKey() {
  Arrow(0, -1);
}
void CursorRightKey() {
  Arrow(0, 1);
}
void CursorUpKey() {
  Arrow(-1, 0);
}
void CursorDownKey() {
  Arrow(1, 0);
}

void PressAtCursorKey() {
  Press(MouseButton::Left);
}

void RightPressAtCursorKey() {
  Press(MouseButton::Right);
}

}  // namespace bittiler
