/*
 * Shows the file selector on page 0 and restores the main screen itself only when nothing was
 * chosen; otherwise the caller must switch back.
 */
#include "files/picture_choice.h"

#include "files/file_select.h"
#include "platform/display.h"
#include "platform/mouse.h"

namespace bittiler {

std::string ChoosePictureFile(std::string_view patterns, Msg prompt) {
  SetPages(0, 0);
  DlogMgr::PrepareDialog();
  Mouse::MouseShow();
  std::string path = DlogMgr::FileSelect(std::string(patterns), std::string(Tr(prompt)));
  Mouse::MouseHide();
  if (path.empty()) {
    Mouse::MouseTextMode(false);
    SetPages(1, 1);
  }
  return path;
}

}  // namespace bittiler
