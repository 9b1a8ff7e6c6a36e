/*
 * Gives each tool, view and palette key a handler without arguments that passes one fixed request
 * on. The tool keys all go through ChooseTool, while the others call their function directly.
 */
#include "program/tool_keys.h"

#include "core/canvas.h"
#include "core/canvas_marks.h"
#include "core/drawing_tool.h"
#include "core/keyboard_drawing.h"
#include "core/selection.h"
#include "core/tiled_view.h"
#include "transforms/palette_editor.h"

namespace bittiler {

// Makes no call of its own to drop a begun shape, the selection or the key cursor, as BackToPenKey
// does before it chooses the same tool.
void PenToolKey() {
  ChooseTool(DrawingTool::Pen);
}

void GridLinesKey() {
  SwitchGridLines();
}
void TiledViewKey() {
  SwitchCanvasView();
}
void EditPaletteKey() {
  PaletteEditor();
}
void FillToolKey() {
  ChooseTool(DrawingTool::Fill);
}
void LineToolKey() {
  ChooseTool(DrawingTool::Line);
}
void RectangleToolKey() {
  ChooseTool(DrawingTool::Rectangle);
}
void FilledRectangleToolKey() {
  ChooseTool(DrawingTool::FilledRectangle);
}
void EllipseToolKey() {
  ChooseTool(DrawingTool::Ellipse);
}
void FilledEllipseToolKey() {
  ChooseTool(DrawingTool::FilledEllipse);
}
void SelectToolKey() {
  ChooseTool(DrawingTool::Select);
}
// Back to the pen and to the original screen: no shape begun, no selection, no cursor.
void BackToPenKey() {
  DropKeyShape();
  Deselect();
  HideKeyCursor();
  ChooseTool(DrawingTool::Pen);
}

}  // namespace bittiler
