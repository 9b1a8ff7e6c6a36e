#include "program/tool_press.h"

#include <functional>

#include "core/canvas.h"
#include "core/canvas_marks.h"
#include "core/drawing_tool.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/keyboard_drawing.h"
#include "core/main_screen.h"
#include "core/pointer_drag.h"
#include "core/selection.h"
#include "core/shape_draft.h"
#include "core/tool_canvas.h"
#include "platform/catalogue.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"

namespace bittiler {
namespace {

bool ShiftHeld() {
  return (ShiftStatus() & kShiftKey) != 0;
}

// The outline follows what the drag does to the selection.
void WithMarksShown(const std::function<void()>& change) {
  HideMarks();
  change();
  ShowMarks();
}

// Inside the selection the left button drags its pixels; elsewhere a press starts a new
// selection, and a click without a drag leaves none. The right button takes the selection away.
void SelectPress(MouseButton button, PicturePoint at) {
  if (button == MouseButton::Right) {
    Deselect();
    WaitForRelease();
    return;
  }
  if (SelectionHolds(at)) {
    const PictureRect start = *SelectionRect();
    FollowDrag(button, [&start, at] {
      WithMarksShown([&start, at] {
        const PicturePoint now = PointerPoint();
        const PictureRect rect = *SelectionRect();
        MoveSelection(start.top + now.row - at.row - rect.top,
                      start.left + now.col - at.col - rect.left);
      });
    });
    HideMarks();
    RecordStep(Tr(Msg::StepMove));
    return;
  }
  Deselect();
  bool dragged = false;
  FollowDrag(button, [at, &dragged] {
    WithMarksShown([at, &dragged] {
      const PicturePoint now = PointerPoint();
      dragged = dragged || now != at;
      Select(at, now);
    });
  });
  HideMarks();
  if (!dragged) Deselect();
}

}  // namespace

void ToolPress(MouseButton button) {
  EditorState& e = Editor();
  const DrawingTool tool = CurrentTool();
  const bool left = button == MouseButton::Left;
  const int colour = left ? e.PenColour : 0;
  const DrawingMode mode = left ? e.DrawMode : DrawingMode::Plain;
  const PicturePoint at = PointerPoint();
  if (!PointerPaints()) {
    ShowPosition(e.MarkerRow, e.MarkerCol);
    FollowDrag(button, nullptr);
    return;
  }
  DropKeyShape();  // a shape begun by Space gives way to the pointer
  if (tool == DrawingTool::Select) {
    SelectPress(button, at);
    PointerPoint();
    ShowPosition(e.MarkerRow, e.MarkerCol);
    return;
  }
  if (tool == DrawingTool::Fill) {
    const bool corners = (PressShiftStatus() & kShiftKey) != 0;
    FillAt(at, colour, corners ? Connectivity::Eight : Connectivity::Four, mode);
    ShowPosition(e.MarkerRow, e.MarkerCol);
    RecordStep(Tr(StepName(tool)));
    FollowDrag(button, nullptr);  // one fill a press, however long it is held
    return;
  }
  if (!DrawsShape(tool)) return;
  ShapeDraft draft(tool, at, colour, mode);
  draft.Follow(at, ShiftHeld());
  const DragEnd end = FollowDrag(button, [&draft] { draft.Follow(PointerPoint(), ShiftHeld()); });
  if (end == DragEnd::Released) {
    draft.Finish();
    RecordStep(Tr(StepName(tool)));
  } else {
    draft.Drop();
    WaitForRelease();  // the rest of the press draws nothing
  }
  PointerPoint();  // the cursor cell where the drag ended
  ShowPosition(e.MarkerRow, e.MarkerCol);
}

}  // namespace bittiler
