#include <string>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/screen_layout.h"
#include "core/yes_no_prompt.h"
#include "files/file_commands.h"
#include "files/name_prompt.h"
#include "formats/palette_file.h"
#include "formats/picture_formats.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/encoding.h"
#include "platform/image_block.h"
#include "platform/text.h"
#include "platform/util_files.h"

namespace bittiler {
namespace {

constexpr int kMaxNameBytes = 6;
constexpr int kQuestionColumn = 51;
constexpr int kWarningColour = 4;

// The picture's own file is the one it was loaded from or last saved to: saving over it is what
// a save is for. Any other file that is there already holds another picture, which undo cannot
// bring back, so the user is asked first. Yes: 1.
bool MayWrite(const std::string& file) {
  const std::string full = drives::FullDosPath(file);
  if (full == Editor().LoadedPath || !Util::NameTaken(file)) return true;
  ClearPromptLines(22);
  SetTextColour(kWarningColour);
  Locate(14, kQuestionColumn);
  const std::string question = TrWith(Msg::SaveExists, file);
  PrintText(question);
  SetTextColour(7);
  Locate(15, 54);
  PrintText(Tr(Msg::AskReplace));
  const bool yes = AskYesNo();
  Locate(14, kQuestionColumn);
  PrintBlanks(ShiftJisLength(question));
  Locate(15, 54);
  PrintBlanks(MessageCells(Msg::AskReplace));
  return yes;
}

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
  const std::string previous_name = e.CurrentName;
  const PromptScope scope(previous_name);
  std::string offered = CurrentBaseName();
  e.CurrentName = "";
  CaptureBlock(kPreviewX, kPreviewY, kPreviewX - 1 + e.PictureSize, kPreviewY - 1 + e.PictureSize,
               buffers.PictureImage);
  std::string file;
  for (;;) {
    const std::string name = AskPictureName(offered);
    if (name.empty()) {
      // Nothing was saved: the picture keeps the name it had.
      e.CurrentName = previous_name;
      return;
    }
    file = PictureFileName(name, ".GRA");
    if (MayWrite(file)) {
      e.CurrentName = name;
      break;
    }
    offered = name;
  }
  SavePicture(file, buffers.PictureImage);
  SavePaletteBeside(file, CurrentPalette());
  e.LoadedPath = drives::FullDosPath(file);
  ClearPromptLines(22);
  DrawFileNameLine();
  MarkSaved();
}

}  // namespace bittiler
