// The tool the canvas draws with: the pen as the original had it, or one of the tools chosen by
// keys. While a tool other than the pen is chosen, the line under the position names it; with
// the pen that line stays as the original screen has it.
#pragma once

#include "platform/catalogue.h"

namespace bittiler {

enum class DrawingTool {
  Pen,
  Fill,
  Line,
  Rectangle,
  FilledRectangle,
  Ellipse,
  FilledEllipse,
  Select,
};

inline constexpr int kToolLineRow = 4;
inline constexpr int kToolLineColumn = 54;
inline constexpr int kToolLineCells = 21;

DrawingTool CurrentTool();
// Chooses the tool and shows it.
void ChooseTool(DrawingTool tool);
Msg ToolName(DrawingTool tool);
// What the history calls a step drawn with the tool.
Msg StepName(DrawingTool tool);
// Whether the tool draws a shape between the press and the release.
bool DrawsShape(DrawingTool tool);
// Puts the tool line on the screen again, as after a rebuilt main screen.
void DrawToolLine();
// Program start: the pen, nothing shown.
void ForgetTool();

}  // namespace bittiler
