#include "core/picture_palette.h"

#include "core/readable_lines.h"
#include "platform/display.h"

namespace bittiler {

void SetPicturePalette(const Palette& palette) {
  SetPalette(palette);
  // The lines are on the main screen's page, whichever page is drawn on now.
  const int active = ActivePage();
  const int shown = ShownPage();
  SetPages(1, shown);
  KeepLinesReadable();
  SetPages(active, shown);
}

}  // namespace bittiler
