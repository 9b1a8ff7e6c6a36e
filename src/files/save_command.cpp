#include <string>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/screen_layout.h"
#include "files/file_commands.h"
#include "files/name_prompt.h"
#include "formats/picture_file.h"
#include "platform/catalogue.h"
#include "platform/encoding.h"
#include "platform/image_block.h"
#include "platform/text.h"
#include "platform/util_files.h"

namespace bittiler {
namespace {

constexpr int kMaxNameBytes = 6;

}  // namespace

bool AcceptableName(const std::string& name) {
  if (ShiftJisLength(name) > kMaxNameBytes) return false;
  // Names DOS could not hold: a wildcard in a file name would match every pattern later on.
  if (name.find_first_of("/\\:*?<>|\"") != std::string::npos ||
      name.find("..") != std::string::npos)
    return false;
  if (name.find_first_not_of(' ') == std::string::npos && !name.empty()) return false;
  // A name beginning with "." would be hidden from the file selector.
  if (!name.empty() && name[0] == '.') return false;
  return Util::ShowableName(name);
}

void SaveCommand() {
  EditorState& e = Editor();
  ImageBuffers& buffers = Buffers();
  const PromptScope scope(e.CurrentName);
  e.CurrentName = "";
  CaptureBlock(kPreviewX, kPreviewY, kPreviewX - 1 + e.PictureSize, kPreviewY - 1 + e.PictureSize,
               buffers.PictureImage);
  e.CurrentName = AskPictureName();
  if (e.CurrentName.empty()) return;
  const std::string file = PictureFileName(e.CurrentName, ".GRA");
  SavePicture(file, buffers.PictureImage);
  ClearPromptLines(22);
  DrawFileNameLine();
  MarkSaved();
}

}  // namespace bittiler
