#include "program/modifier_clicks.h"

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/error_display.h"
#include "core/main_screen.h"
#include "core/screen_layout.h"
#include "platform/display.h"
#include "transforms/palette_editor.h"

namespace bittiler {

bool PickColourAtPointer() {
  EditorState& e = Editor();
  const int n = e.PictureSize;
  const ScreenBox picture{kPreviewX, kPreviewY, kPreviewX + n - 1, kPreviewY + n - 1};
  int colour = 0;
  if (PointerPaints()) {
    // The cell, not the grid line the pointer may be on.
    colour = GetPixel(kPreviewX + e.CursorCol, kPreviewY + e.CursorRow);
  } else if (picture.Contains(e.PointerX, e.PointerY)) {
    colour = GetPixel(e.PointerX, e.PointerY);
  } else {
    return false;
  }
  TakePenColour(e.PenColour, colour);
  return true;
}

bool EditSwatchAtPointer() {
  const EditorState& e = Editor();
  for (int entry = 0; entry < kPaletteSize; ++entry) {
    const ScreenBox swatch = SwatchBox(entry);
    // The inside of the swatch: its outline is shared with the next one.
    if (e.PointerX > swatch.left && e.PointerX < swatch.right && e.PointerY > swatch.top &&
        e.PointerY < swatch.bottom) {
      RunGuarded([entry] { PaletteEditorAt(entry); });
      return true;
    }
  }
  return false;
}

}  // namespace bittiler
