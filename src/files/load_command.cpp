#include <string>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "files/clipped_paste.h"
#include "files/command_guard.h"
#include "files/file_commands.h"
#include "files/file_select.h"
#include "formats/picture_file.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/run_time_error.h"

namespace bittiler {

void LoadCommand() {
  EditorState& e = Editor();
  ImageBuffers& buffers = Buffers();
  BackToMainScreen guard;
  const std::string previous_path = e.LoadedPath;
  SetPages(0, 0);
  DlogMgr::PrepareDialog();
  Mouse::MouseShow();
  e.LoadedPath = DlogMgr::FileSelect("*.GRA", std::string(Tr(Msg::SelectLoad)));
  Mouse::MouseHide();
  if (e.LoadedPath.empty()) {
    Mouse::MouseTextMode(false);
    SetPages(1, 1);
    return;
  }
  try {
    LoadPicture(e.LoadedPath, buffers.PictureImage);
  } catch (const RunTimeError&) {
    // The file-name line must not name a file that was never loaded.
    e.LoadedPath = previous_path;
    throw;
  }
  Mouse::MouseTextMode(false);
  SetPages(1, 1);
  ShowLoadedPicture();
  RecordLoadStep();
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
