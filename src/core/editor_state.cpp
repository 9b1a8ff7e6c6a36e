/*
 * Owns the one editor record and its image buffers, which other code reads and changes through
 * references.
 */
#include "core/editor_state.h"

#include <limits>

#include "core/canvas.h"
#include "core/canvas_marks.h"
#include "core/drawing_tool.h"
#include "core/history.h"
#include "core/keyboard_drawing.h"
#include "core/note_row.h"
#include "core/selection.h"

namespace bittiler {
namespace {

EditorState g_editor;
ImageBuffers g_buffers;
std::uint64_t g_changes_counted = 0;

}  // namespace

EditorState& Editor() {
  return g_editor;
}
ImageBuffers& Buffers() {
  return g_buffers;
}

void ResetEditor() {
  // Assigned in place, so references handed out by Editor stay valid. The running total of changes
  // is deliberately absent here: it carries on across a reset.
  g_editor = EditorState{};
  g_buffers = ImageBuffers{};
  ForgetHistory();
  ForgetNote();
  ForgetPaintedCell();
  ForgetTool();
  ForgetSelection();
  ForgetMarks();
  ForgetKeyDrawing();
}

void CountChange() {
  ++g_changes_counted;
  if (g_editor.ChangeCount < std::numeric_limits<int>::max()) ++g_editor.ChangeCount;
}

std::uint64_t ChangesCounted() {
  return g_changes_counted;
}

}  // namespace bittiler
