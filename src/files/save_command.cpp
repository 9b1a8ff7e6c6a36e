#include <exception>
#include <string>
#include <utility>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/screen_layout.h"
#include "files/file_commands.h"
#include "platform/catalogue.h"
#include "platform/encoding.h"
#include "platform/image_block.h"
#include "platform/picture_file.h"
#include "platform/text.h"
#include "platform/util_files.h"

namespace bittiler {
namespace {

constexpr int kMaxNameBytes = 6;
constexpr int kPromptColumn = 54;

void ClearPromptLines(int input_blanks) {
  Locate(14, kPromptColumn);
  PrintBlanks(18);
  Locate(15, kPromptColumn);
  PrintBlanks(18);
  Locate(16, kPromptColumn);
  PrintBlanks(input_blanks);
}

// The prompt lines go away and the name is as before when the save does not happen.
class PromptScope {
 public:
  explicit PromptScope(std::string previous_name) : previous_name_(std::move(previous_name)) {}
  ~PromptScope() {
    if (std::uncaught_exceptions() <= exceptions_) return;
    ClearPromptLines(22);
    SetTextColour(7);
    Editor().CurrentName = previous_name_;
  }
  PromptScope(const PromptScope&) = delete;
  PromptScope& operator=(const PromptScope&) = delete;

 private:
  std::string previous_name_;
  int exceptions_ = std::uncaught_exceptions();
};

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
  while (e.CurrentName.empty()) {
    Locate(14, kPromptColumn);
    SetTextColour(2);
    PrintText(Tr(Msg::SaveNameRule), LineEnd::NewLine);
    SetTextColour(3);
    Locate(15, kPromptColumn);
    PrintText(Tr(Msg::SaveCancelHint));
    Locate(16, kPromptColumn);
    SetTextColour(7);
    e.CurrentName = InputLine(Tr(Msg::SaveNamePrompt), kLastPromptColumn);
    while (!AcceptableName(e.CurrentName)) {
      Locate(14, kPromptColumn);
      SetTextColour(12);
      PrintText(Tr(Msg::SaveNameRule));
      SetTextColour(4);
      Locate(16, kPromptColumn);
      PrintBlanks(23);
      Locate(16, kPromptColumn);
      e.CurrentName = InputLine(Tr(Msg::SaveNamePrompt), kLastPromptColumn);
      SetTextColour(7);
    }
    if (e.CurrentName == "e") {
      ClearPromptLines(21);
      e.CurrentName = "";
      return;
    }
  }
  const std::string digits = std::to_string(e.PictureSize);
  const std::string file = e.CurrentName + digits.substr(digits.size() - 2) + ".GRA";
  SavePicture(file, buffers.PictureImage);
  ClearPromptLines(22);
  DrawFileNameLine();
  MarkSaved();
}

}  // namespace bittiler
