/*
 * Carries out the clicks made with a modifier key held: finding the colour or swatch under the
 * pointer, opening the palette editor, and drawing a line from the last painted cell.
 */
#include "program/modifier_clicks.h"

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/error_display.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/mirror_pens.h"
#include "core/screen_layout.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/input_pump.h"
#include "transforms/palette_editor.h"

namespace bittiler {

std::optional<int> ColourAtPointer() {
  const EditorState& e = Editor();
  const int n = e.PictureSize;
  const ScreenBox picture{kPreviewX, kPreviewY, kPreviewX + n - 1, kPreviewY + n - 1};
  // The colour comes from the picture's pixel, not the enlarged cell: cursor row 3, column 5 reads
  // kPreviewX + 5, kPreviewY + 3.
  if (PointerPaints()) return GetPixel(kPreviewX + e.CursorCol, kPreviewY + e.CursorRow);
  if (picture.Contains(e.PointerX, e.PointerY)) return GetPixel(e.PointerX, e.PointerY);
  return std::nullopt;
}

std::optional<int> SwatchAtPointer() {
  const EditorState& e = Editor();
  for (int entry = 0; entry < kPaletteSize; ++entry) {
    const ScreenBox swatch = SwatchBox(entry);
    if (e.PointerX > swatch.left && e.PointerX < swatch.right && e.PointerY > swatch.top &&
        e.PointerY < swatch.bottom) {
      return entry;
    }
  }
  return std::nullopt;
}

void EditSwatch(int entry) {
  RunGuarded([entry] { PaletteEditorAt(entry); });
}

void DrawLineClick(Stroke& stroke, MouseButton button) {
  EditorState& e = Editor();
  // The right button erases with the plain pen and colour 0, even while a mirrored pen is on.
  const PenProcedure pen = button == MouseButton::Left ? PenForMode(e.DrawMode) : PenNormal;
  const int colour = button == MouseButton::Left ? e.PenColour : 0;
  const auto from = LastPaintedCell();
  // With no last cell, or one outside the present picture (row 20 at size 16), just the cursor
  // cell is painted.
  if (from && from->row < e.PictureSize && from->col < e.PictureSize) {
    // Where it stood on the canvas: painting it again below notes it where the pointer is not.
    const CanvasCell start = LastPaintedViewCell().value_or(*from);
    const CanvasCell to{e.CursorRow, e.CursorCol};
    // The pen is given a colour but no cell, so the cursor is lent to the line's start and put
    // back before Paint needs it as the line's end.
    e.CursorRow = from->row;
    e.CursorCol = from->col;
    pen(colour);
    e.CursorRow = to.row;
    e.CursorCol = to.col;
    stroke.ContinueFrom(start.row, start.col, static_cast<int>(button), PressCount(button));
  }
  stroke.Paint(pen, colour, static_cast<int>(button), PressCount(button));
  ShowPosition(e.MarkerRow, e.MarkerCol);
  RecordStep(Tr(Msg::StepLine), PressCount());
}

}  // namespace bittiler
