#include "core/picture_palette.h"

#include "core/readable_lines.h"
#include "platform/machine.h"

namespace bittiler {

void SetPicturePalette(const Palette& palette) {
  SetPalette(palette);
  // The lines are on the main screen's page, whichever page is drawn on now.
  Machine& machine = TheMachine();
  const int active = machine.active_page;
  const int shown = machine.shown_page;
  SetPages(1, shown);
  KeepLinesReadable();
  SetPages(active, shown);
}

}  // namespace bittiler
