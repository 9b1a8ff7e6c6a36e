#include <string>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/recovery.h"
#include "core/unsaved_warning.h"
#include "files/clipped_paste.h"
#include "files/command_guard.h"
#include "files/file_commands.h"
#include "files/palette_beside.h"
#include "files/picture_choice.h"
#include "formats/picture_formats.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/mouse.h"

namespace bittiler {

void LoadCommand() {
  BackToMainScreen guard;
  const std::string chosen = ChoosePictureFile(kPicturePatterns, Msg::SelectLoad);
  if (chosen.empty()) return;
  // Read first: a file that cannot be loaded must not cost the user the question.
  PictureBuffer picture{};
  const PaletteBeside palette = PaletteOfPictureFile(chosen, LoadPicture(chosen, picture));
  Mouse::MouseTextMode(false);
  SetPages(1, 1);
  ReplacePicture(picture, chosen, palette);
}

bool ReplacePicture(const PictureBuffer& picture, const std::string& dos_path,
                    const PaletteBeside& palette) {
  EditorState& e = Editor();
  if (e.ChangeCount != 0) {
    if (!AskDiscardUnsaved(Tr(Msg::AskLoad))) return false;
    DiscardRecoveryCopy();
  }
  Buffers().PictureImage = picture;
  // The picture is now the file's: the name line, the title and the next save's own file say so.
  e.CurrentName.clear();
  e.LoadedPath = dos_path;
  ShowLoadedPicture();
  TakePaletteBeside(palette, e.LoadedPath);
  DrawFileNameLine();
  RecordLoadStep();
  return true;
}

void RecordLoadStep() {
  // The picture as loaded counts as saved: it is on the disk, and undo gives back the old one.
  CountChange();
  RecordStep(Tr(Msg::StepLoad));
  MarkSaved();
}

void ShowLoadedPicture() {
  const EditorState& e = Editor();
  const ImageBuffers& buffers = Buffers();
  PasteBlock(kPreviewX, kPreviewY, buffers.BlankPicture, PasteMode::Copy);
  // A picture of another size is cut to this one, so preview and canvas keep agreeing.
  PasteClipped(kPreviewX, kPreviewY, buffers.PictureImage, e.PictureSize, e.PictureSize,
               PasteMode::Xor);
  for (int x = 0; x < e.PictureSize; ++x) {
    for (int y = 0; y < e.PictureSize; ++y) FillCell(y, x, GetPixel(kPreviewX + x, kPreviewY + y));
  }
}

}  // namespace bittiler
