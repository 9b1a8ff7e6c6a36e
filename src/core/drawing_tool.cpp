/*
 * Remembers the chosen tool and keeps its name on one line of the screen. ChooseTool stores the
 * tool and has DrawToolLine repaint the line, which remembers how many cells it covered so that
 * the next, shorter text can blank the rest.
 */
#include "core/drawing_tool.h"

#include "platform/encoding.h"
#include "platform/text.h"

namespace bittiler {
namespace {

DrawingTool g_tool = DrawingTool::Pen;
int g_shown_cells = 0;  // what the tool line covers now

}  // namespace

DrawingTool CurrentTool() {
  return g_tool;
}

void ChooseTool(DrawingTool tool) {
  g_tool = tool;
  DrawToolLine();
}

Msg ToolName(DrawingTool tool) {
  // Lists each tool without a default, so a compiler that warns about unhandled enumerators can
  // point out a new one.
  switch (tool) {
    case DrawingTool::Fill:
      return Msg::ToolFill;
    case DrawingTool::Line:
      return Msg::ToolLine;
    case DrawingTool::Rectangle:
      return Msg::ToolRectangle;
    case DrawingTool::FilledRectangle:
      return Msg::ToolFilledRectangle;
    case DrawingTool::Ellipse:
      return Msg::ToolEllipse;
    case DrawingTool::FilledEllipse:
      return Msg::ToolFilledEllipse;
    case DrawingTool::Select:
      return Msg::ToolSelect;
    case DrawingTool::Pen:
      break;
  }
  return Msg::KeyPenTool;
}

// A filled shape shares its step name with the outlined one, and Select shares the pen's.
Msg StepName(DrawingTool tool) {
  switch (tool) {
    case DrawingTool::Fill:
      return Msg::StepFill;
    case DrawingTool::Line:
      return Msg::StepLine;
    case DrawingTool::Rectangle:
    case DrawingTool::FilledRectangle:
      return Msg::StepRectangle;
    case DrawingTool::Ellipse:
    case DrawingTool::FilledEllipse:
      return Msg::StepEllipse;
    case DrawingTool::Pen:
    case DrawingTool::Select:
      break;
  }
  return Msg::StepStroke;
}

bool DrawsShape(DrawingTool tool) {
  switch (tool) {
    case DrawingTool::Line:
    case DrawingTool::Rectangle:
    case DrawingTool::FilledRectangle:
    case DrawingTool::Ellipse:
    case DrawingTool::FilledEllipse:
      return true;
    // A new shape tool has to be added above, or it counts as drawing no shape.
    default:
      return false;
  }
}

void DrawToolLine() {
  Locate(kToolLineRow, kToolLineColumn);
  if (g_tool == DrawingTool::Pen) {
    // The pen leaves the line as the original screen has it: blank, once what was shown is gone.
    if (g_shown_cells > 0) PrintBlanks(g_shown_cells);
    g_shown_cells = 0;
    return;
  }
  const std::string text = CutToCells(TrWith(Msg::ToolShown, Tr(ToolName(g_tool))), kToolLineCells);
  const int cells = ShiftJisLength(text);
  PrintText(text);
  // Going from 18 cells to 12 prints 6 blanks, straight after the new text.
  if (g_shown_cells > cells) PrintBlanks(g_shown_cells - cells);
  g_shown_cells = cells;
}

void ForgetTool() {
  g_tool = DrawingTool::Pen;
  // Erases nothing: the next DrawToolLine takes the line as already blank.
  g_shown_cells = 0;
}

}  // namespace bittiler
