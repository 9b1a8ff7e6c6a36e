/*
 * Runs the text prompt for a picture's base name and converts between base names and file names.
 * CurrentBaseName supplies the name to offer, AskPictureName asks until it has one, and
 * PictureFileName adds the size digits. PromptScope cleans up when an exception ends the command.
 */
#include "files/name_prompt.h"

#include <utility>

#include "core/editor_state.h"
#include "core/screen_layout.h"
#include "files/file_commands.h"
#include "platform/catalogue.h"
#include "platform/text.h"

namespace bittiler {
namespace {

constexpr int kPromptColumn = 54;

}  // namespace

void ClearPromptLines(int input_blanks) {
  Locate(14, kPromptColumn);
  PrintBlanks(18);
  Locate(15, kPromptColumn);
  PrintBlanks(18);
  Locate(16, kPromptColumn);
  PrintBlanks(input_blanks);
}

std::string AskPictureName(const std::string& offered) {
  std::string name;
  bool first = true;
  while (name.empty()) {
    Locate(14, kPromptColumn);
    SetTextColour(2);
    PrintText(Tr(Msg::SaveNameRule), LineEnd::NewLine);
    SetTextColour(3);
    Locate(15, kPromptColumn);
    PrintText(Tr(Msg::SaveCancelHint));
    Locate(16, kPromptColumn);
    SetTextColour(7);
    name = InputLine(Tr(Msg::SaveNamePrompt), kLastPromptColumn, first ? offered : "");
    first = false;
    // The old input is blanked before each new try, so that no tail of it stays behind a shorter
    // name.
    while (!AcceptableName(name)) {
      Locate(14, kPromptColumn);
      SetTextColour(12);
      PrintText(Tr(Msg::SaveNameRule));
      SetTextColour(4);
      Locate(16, kPromptColumn);
      PrintBlanks(23);
      Locate(16, kPromptColumn);
      name = InputLine(Tr(Msg::SaveNamePrompt), kLastPromptColumn);
      SetTextColour(7);
    }
    if (name == "e") {
      ClearPromptLines(21);
      return "";
    }
  }
  return name;
}

std::string CurrentBaseName() {
  const EditorState& e = Editor();
  if (!e.CurrentName.empty()) return e.CurrentName;
  // Without a backslash rfind gives npos, and npos + 1 is 0, so the whole path is the name.
  std::string name = e.LoadedPath.substr(e.LoadedPath.rfind('\\') + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  for (const char* digits : {"16", "32", "64"}) {
    if (name.size() > 2 && name.ends_with(digits)) name.erase(name.size() - 2);
  }
  return AcceptableName(name) ? name : "";
}

std::string PictureFileName(const std::string& base_name, const std::string& extension) {
  const std::string digits = std::to_string(Editor().PictureSize);
  // Needs a PictureSize of two digits or more, or substr starts out of range; at 32, CAT and .GRA
  // give CAT32.GRA.
  return base_name + digits.substr(digits.size() - 2) + extension;
}

PromptScope::PromptScope(std::string previous_name) : previous_name_(std::move(previous_name)) {}

PromptScope::~PromptScope() {
  // More uncaught exceptions than at construction mean that this scope is being unwound; on a
  // normal return nothing is touched.
  if (std::uncaught_exceptions() <= exceptions_) return;
  ClearPromptLines(22);
  SetTextColour(7);
  Editor().CurrentName = previous_name_;
}

}  // namespace bittiler
