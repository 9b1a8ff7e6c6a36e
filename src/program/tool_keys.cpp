#include "program/tool_keys.h"

#include "core/drawing_tool.h"

namespace bittiler {

void PenToolKey() {
  ChooseTool(DrawingTool::Pen);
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
void EscapeKey() {
  ChooseTool(DrawingTool::Pen);
}

}  // namespace bittiler
