/*
 * Shows a chosen picture next to the preview. CompareCommand turns the panel answer into a corner
 * one PictureSize above or to the right of it, and ShowComparison loads the file and draws it
 * there.
 */
#include "core/canvas.h"
#include "core/choice_panel.h"
#include "core/editor_state.h"
#include "files/clipped_paste.h"
#include "files/command_guard.h"
#include "files/file_commands.h"
#include "files/picture_choice.h"
#include "formats/picture_formats.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/mouse.h"

namespace bittiler {

void CompareCommand() {
  const int n = Editor().PictureSize;
  switch (AskPanel(Tr(Msg::PanelCompareAbove), Tr(Msg::PanelCompareRight))) {
    case PanelAnswer::Upper:
      ShowComparison(kPreviewX, kPreviewY - n, Msg::SelectCompareAbove);
      break;
    case PanelAnswer::Lower:
      ShowComparison(kPreviewX + n, kPreviewY, Msg::SelectCompareRight);
      break;
    case PanelAnswer::None:
      break;
  }
}

void ShowComparison(int x, int y, Msg prompt) {
  const int n = Editor().PictureSize;
  ImageBuffers& buffers = Buffers();
  // Made before the chooser, so an error there or in the load also ends on the main screen.
  BackToMainScreen guard;
  const std::string path = ChoosePictureFile(kPicturePatterns, prompt);
  if (path.empty()) return;
  LoadPicture(path, buffers.SampleImage);
  Mouse::MouseTextMode(false);
  SetPages(1, 1);
  // Replaces what an earlier comparison left here, which the Xor paste would otherwise mix with.
  PasteBlock(x, y, buffers.BlankPicture, PasteMode::Copy);
  // Cut to the N x N area: placed above, a larger picture would reach down into the preview.
  PasteClipped(x, y, buffers.SampleImage, n, n, PasteMode::Xor);
}

}  // namespace bittiler
